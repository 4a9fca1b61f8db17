/*
 * Replaces the global operator new and delete with versions that keep four process-wide tallies
 * and take their memory from malloc. The new forms all reach allocate, the nothrow ones by way of
 * allocateOrNull; it counts the request and asks allocateRaw for a block. The delete forms all
 * reach releaseRaw, which counts and frees. allocateRaw and releaseRaw must be given the same
 * alignment for a block, since that alone decides whether an address is stored in front of it.
 */
#include "support/allocation_counter.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// Atomic because the counting operators serve every thread of the process, not only the test's.
std::atomic<std::size_t> allocationCalls{0};
std::atomic<std::size_t> allocatedBytes{0};
std::atomic<std::size_t> largestRequest{0};
std::atomic<std::size_t> deallocationCalls{0};

// Runs before any memory is sought, so a request that then fails is counted too.
void countAllocation(std::size_t size)
{
    allocationCalls.fetch_add(1, std::memory_order_relaxed);
    allocatedBytes.fetch_add(size, std::memory_order_relaxed);
    std::size_t largest = largestRequest.load(std::memory_order_relaxed);
    // A failed exchange loads the current value into largest, so the test is made afresh. With
    // size 64 and 32 read, another thread storing 100 makes the exchange fail, and 100 then ends
    // the loop.
    while (size > largest &&
           !largestRequest.compare_exchange_weak(largest, size, std::memory_order_relaxed)) {
    }
}

void countDeallocation(void* pointer)
{
    if (pointer != nullptr) {
        deallocationCalls.fetch_add(1, std::memory_order_relaxed);
    }
}

// malloc gives memory aligned for any ordinary type; over-aligned requests get a larger block
// with the address malloc returned stored just before the aligned one.
void* allocateRaw(std::size_t size, std::size_t alignment)
{
    if (alignment <= alignof(std::max_align_t)) {
        // malloc(0) may return null, which allocate would take for a lack of memory.
        return std::malloc(size == 0 ? 1 : size);
    }
    // Room for the stored address and for moving the start up to the next multiple of alignment.
    const std::size_t extra = alignment + sizeof(void*);
    // Without this, size + extra could wrap round to a small number and give a block far too
    // short.
    if (size > SIZE_MAX - extra) {
        return nullptr;
    }
    void* raw = std::malloc(size + extra);
    if (raw == nullptr) {
        return nullptr;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(raw) + sizeof(void*);
    // Rounds up to a multiple of alignment, which must be a power of two for the mask to work.
    // With 8-byte pointers, alignment 32 and raw at 1008, start is 1016, aligned is 1024 and raw
    // is stored at 1016.
    const std::uintptr_t aligned = (start + alignment - 1) & ~(std::uintptr_t{alignment} - 1);
    reinterpret_cast<void**>(aligned)[-1] = raw;
    return reinterpret_cast<void*>(aligned);
}

void releaseRaw(void* pointer, std::size_t alignment)
{
    countDeallocation(pointer);
    if (pointer == nullptr) {
        return;
    }
    if (alignment <= alignof(std::max_align_t)) {
        std::free(pointer);
    } else {
        // free accepts only the address malloc gave, not the aligned one.
        std::free(static_cast<void**>(pointer)[-1]);
    }
}

// The throwing form: the new-handler gets its chances before bad_alloc, as the standard asks.
void* allocate(std::size_t size, std::size_t alignment)
{
    countAllocation(size);
    // The request was counted once above, however many tries follow.
    for (;;) {
        if (void* pointer = allocateRaw(size, alignment)) {
            return pointer;
        }
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        // A handler that returns may have released memory, so the loop tries again; one that
        // throws ends the loop.
        handler();
    }
}

void* allocateOrNull(std::size_t size, std::size_t alignment) noexcept
{
    // Going through the throwing form gives the new-handler its turn here too; whatever is thrown
    // becomes null.
    try {
        return allocate(size, alignment);
    } catch (...) {
        return nullptr;
    }
}

// The forms without an alignment pass this, the largest value for which allocateRaw uses malloc's
// address as it is.
constexpr std::size_t plain = alignof(std::max_align_t);

std::size_t toSize(std::align_val_t alignment)
{
    return static_cast<std::size_t>(alignment);
}

}  // namespace

// The four loads are separate, so while other threads allocate the counts may not belong to one
// moment.
AllocationCounts allocationCounts()
{
    AllocationCounts counts;
    counts.allocations = allocationCalls.load(std::memory_order_relaxed);
    counts.bytes = allocatedBytes.load(std::memory_order_relaxed);
    counts.largest = largestRequest.load(std::memory_order_relaxed);
    counts.deallocations = deallocationCalls.load(std::memory_order_relaxed);
    return counts;
}

void resetAllocationCounts()
{
    allocationCalls.store(0, std::memory_order_relaxed);
    allocatedBytes.store(0, std::memory_order_relaxed);
    largestRequest.store(0, std::memory_order_relaxed);
    deallocationCalls.store(0, std::memory_order_relaxed);
}

void* operator new(std::size_t size)
{
    return allocate(size, plain);
}

void* operator new[](std::size_t size)
{
    return allocate(size, plain);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocateOrNull(size, plain);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocateOrNull(size, plain);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocate(size, toSize(alignment));
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocate(size, toSize(alignment));
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateOrNull(size, toSize(alignment));
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateOrNull(size, toSize(alignment));
}

void operator delete(void* pointer) noexcept
{
    releaseRaw(pointer, plain);
}

void operator delete[](void* pointer) noexcept
{
    releaseRaw(pointer, plain);
}

// The size is not needed: free finds the block from its address.
void operator delete(void* pointer, std::size_t) noexcept
{
    releaseRaw(pointer, plain);
}

void operator delete[](void* pointer, std::size_t) noexcept
{
    releaseRaw(pointer, plain);
}

void operator delete(void* pointer, const std::nothrow_t&) noexcept
{
    releaseRaw(pointer, plain);
}

void operator delete[](void* pointer, const std::nothrow_t&) noexcept
{
    releaseRaw(pointer, plain);
}

// Must get the alignment the block was allocated with, so that releaseRaw takes the matching
// branch.
void operator delete(void* pointer, std::align_val_t alignment) noexcept
{
    releaseRaw(pointer, toSize(alignment));
}

void operator delete[](void* pointer, std::align_val_t alignment) noexcept
{
    releaseRaw(pointer, toSize(alignment));
}

void operator delete(void* pointer, std::size_t, std::align_val_t alignment) noexcept
{
    releaseRaw(pointer, toSize(alignment));
}

void operator delete[](void* pointer, std::size_t, std::align_val_t alignment) noexcept
{
    releaseRaw(pointer, toSize(alignment));
}

void operator delete(void* pointer, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    releaseRaw(pointer, toSize(alignment));
}

void operator delete[](void* pointer, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    releaseRaw(pointer, toSize(alignment));
}

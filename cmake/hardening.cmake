# Hardening and reproducibility of the programs we ship, as Debian builds its own packages.
#
# Linux: position-independent executables, the stack protector, fortified C library calls (which
# need optimisation, so only in the optimised configurations), read-only relocations bound at start.
# MinGW-w64: the PE flags for address-space randomisation (high-entropy, 64-bit) and a
# non-executable data area. Everywhere: no build folder in a binary, and no PE link time.

include(CheckPIESupported)

set(KRALLO_OPTIMISED_CONFIG "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")

# __FILE__ and the debug information name sources relative to the tree, wherever it is built.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)

if(MINGW)
  add_link_options(-Wl,--dynamicbase -Wl,--nxcompat -Wl,--high-entropy-va -Wl,--no-insert-timestamp)
elseif(NOT EMSCRIPTEN AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection
    "$<${KRALLO_OPTIMISED_CONFIG}:-D_FORTIFY_SOURCE=2>")
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()

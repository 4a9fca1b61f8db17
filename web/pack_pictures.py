#!/usr/bin/env python3
"""Packs the game's pictures for the page: python3 pack_pictures.py OUTPUT PICTURE...

One gzip stream (level 9, no name or time in its header, so that the same pictures give the same
bytes) of records, each the file name's length and the file's size as 32-bit little-endian
numbers around the name, then the file's bytes. The page unpacks it with the browser's own
DecompressionStream into the program's working folder (web_picture_unpack.js).
"""
import gzip
import os
import struct
import sys


def main():
    output, pictures = sys.argv[1], sys.argv[2:]
    records = bytearray()
    for picture in sorted(pictures, key=os.path.basename):
        name = os.path.basename(picture).encode('utf-8')
        with open(picture, 'rb') as file:
            data = file.read()
        records += struct.pack('<I', len(name)) + name + struct.pack('<I', len(data)) + data
    with open(output, 'wb') as file:
        file.write(gzip.compress(bytes(records), compresslevel=9, mtime=0))


if __name__ == '__main__':
    main()

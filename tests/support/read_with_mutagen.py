"""Reads MP3 files' ID3v2 tags with mutagen, the reference the tests hold the tag reader to.

usage: read_with_mutagen.py FILE...

Prints one line per file: the first text of the lead artist, the first four characters of
the recording date (mutagen makes a 2.3 year one) and the first genre, separated by tabs;
an empty text for a frame mutagen did not read.
"""
import sys

from mutagen.id3 import ID3, ID3NoHeaderError


def first(tags, name, of=lambda frame: frame.text):
    frame = tags.get(name)
    if frame is None:
        return ""
    values = of(frame)
    return str(values[0]) if values else ""


def main():
    for path in sys.argv[1:]:
        try:
            tags = ID3(path)
        except ID3NoHeaderError:
            tags = {}
        fields = [first(tags, "TPE1"), first(tags, "TDRC")[:4], first(tags, "TCON", lambda f: f.genres)]
        sys.stdout.buffer.write(("\t".join(fields) + "\n").encode("utf-8"))


main()

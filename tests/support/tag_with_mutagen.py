"""Tags an MP3 file with mutagen, as a test's outside tagger.

usage: tag_with_mutagen.py FILE VERSION V1 [FRAME=ENCODING:TEXT ...] [APIC=BYTES] [POPM=EMAIL:RATING]

VERSION is 3 or 4 (the ID3v2 version written), V1 is 0 (no ID3v1 tag), 1 (an ID3v1 tag kept and updated) or 2 (an ID3v1 tag
too, made by mutagen from the same frames). ENCODING is 0 (ISO-8859-1), 1 (UTF-16),
2 (UTF-16BE) or 3 (UTF-8). APIC=BYTES adds a front cover picture of that many bytes,
POPM=EMAIL:RATING a popularimeter of that e-mail and rating.
"""
import sys

from mutagen.id3 import APIC, ID3, POPM, Frames


def main():
    path, version, v1 = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    tag = ID3()
    for frame in sys.argv[4:]:
        name, value = frame.split("=", 1)
        if name == "POPM":
            email, rating = value.rsplit(":", 1)
            tag.add(POPM(email=email, rating=int(rating)))
            continue
        if name == "APIC":
            tag.add(APIC(encoding=0, mime="image/jpeg", type=3, desc="", data=b"\xff" * int(value)))
            continue
        encoding, text = value.split(":", 1)
        tag.add(Frames[name](encoding=int(encoding), text=text))
    tag.save(path, v2_version=version, v1=v1)


main()

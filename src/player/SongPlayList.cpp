/*
 * Turns song keys into record numbers and record numbers into full file paths.
 */
#include "player/SongPlayList.h"

#include "library/SongRecord.h"
#include "library/clsMain.h"
#include "platform/NumberText.h"

long RecordNumberOfKey(const std::string& key) { return ReadWholeNumber(key).value_or(0); }

std::string SongPathOfRecord(const clsMain& library, long recordNumber) {
    // Stops record 0, which RecordNumberOfKey gives for a key that is no number, before the
    // library is asked.
    if (recordNumber < 1 || recordNumber > library.UBoundOfMp3Array()) return "";
    return library.Mp3Info(Directory, recordNumber) + library.Mp3Info(FileName, recordNumber);
}

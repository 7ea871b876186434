#pragma once

#include <string>
#include <string_view>

// Small text helpers of the disk searches.
//
// A drive list is one text: every drive root followed by a NUL, the whole list by a second
// NUL ("/\0/home/\0\0"); "" when the list could not be read.

// The text before the first NUL, removed from `list` together with that NUL. "" and no
// change when the list holds no NUL.
std::string PopNextDrive(std::string& list);

// Whether a drive list still names a drive to visit. An empty list, one holding nothing
// but its closing NUL, and a malformed one without any NUL all end a search; since every
// PopNextDrive on a list for which this is true shortens it, a search always ends.
bool ListStillNamesADrive(const std::string& list);

// The path with one separator appended unless it already ends with one.
std::string WithTrailingBackslash(const std::string& path);

// The text before the first NUL (the whole text when there is none).
std::string TrimAtNul(std::string_view text);

// A song folder whose songs are never added: a half-finished download ("incomplete" in any
// mix of case anywhere in the folder text) or the desktop's trash (a folder part ".Trash"
// or ".Trash-" and a user id, or ".local/share/Trash"). `folder` ends with the separator.
bool IsExcludedSongFolder(const std::string& folder);

// Two names equal when compared by their lower-case forms.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

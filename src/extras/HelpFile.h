#pragma once

// The program's help beside the program: HTML with a contents list and links between its
// sections.
inline constexpr const char* HelpFileName = "ovhelp.hlp";

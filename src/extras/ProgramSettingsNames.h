#pragma once

// The names the per-user settings store files the program's own values under.
inline constexpr const char* ProgramOrganizationName = "Ovrane";
inline constexpr const char* ProgramApplicationName = "Ovrane";

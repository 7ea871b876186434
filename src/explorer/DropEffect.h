#pragma once

// What a folder drop does: the folder is copied, or moved.
inline constexpr int DropEffectCopy = 1;
inline constexpr int DropEffectMove = 2;

#pragma once

#include <string>

// Where the player's socket lives and who may use it. The socket is named after the
// player's window class and sits in a folder that only the user can enter: a folder of its
// own in the user's runtime folder ($XDG_RUNTIME_DIR), or, without one, a folder named
// after the user id under the temporary folder. Both sides check that folder, and each
// side checks that the process at the other end runs as the same user, so no other user
// can drive the player or pose as it.

// A private folder for the sockets of the program part named `name`, for this process's
// environment: `$XDG_RUNTIME_DIR/name`, or without one `$TMPDIR/name-<user id>` (`/tmp`
// when TMPDIR is not an absolute path). No separator at the end.
std::string UserSocketFolder(const std::string& name);

// The player's socket folder: UserSocketFolder("ovrane-player").
std::string PlayerSocketFolder();

// `folder` + "/" + `windowClass`.
std::string PlayerSocketPath(const std::string& folder, const std::string& windowClass);

enum class SocketFolderState {
    Private,  // a real folder (not a link) owned by this user, closed to group and others
    Missing,
    NotAFolder,
    NotOwned,
    OpenToOthers,
};

SocketFolderState CheckSocketFolder(const std::string& folder);

// Makes the folder (mode 0700) when it is missing; true when it is private afterwards.
// An existing folder is never loosened or taken over: it must already be private.
bool MakePrivateSocketFolder(const std::string& folder);

// The listening side of a socket (the player's, the running program's). The organizer
// connects through its platform layer, which gives every step a deadline.

// A stream socket bound to `path` (a new socket file), not yet listening; -1 on failure.
int BindLocalSocket(const std::string& path);

// True when the process at the other end of a connected Unix socket runs as this user.
bool PeerIsSameUser(int socket);

// The process id at the other end of a connected Unix socket; 0 when it cannot be told.
int PeerProcessIdOf(int socket);

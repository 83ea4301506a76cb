#pragma once

/// The name of a SQLite file system that is the system's own, except that it never writes to the shared memory of a
/// write-ahead log once that file has become immutable. Writing to such a mapping kills the process with SIGBUS; here
/// the transaction fails instead, as it does when the log itself cannot be written. A write that the flag overtakes
/// waits for it to go, for half a second at most. Using it installs a handler of SIGBUS that passes on every other.
const char *guardedFileSystem();

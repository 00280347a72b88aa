#pragma once
// Error numbers the word processor reports beside the ordinary run-time
// numbers (61 disk full, 70 permission denied, 75 path/file access ...).

namespace WordError {
// The automation object cannot be created.
constexpr int CannotCreateObject = 429;
// The channel errors of a DDE conversation.
constexpr int NoDdeResponse = 282;        // no application answered on the topic
constexpr int DdeCommandRefused = 285;    // the application would not carry out a command
constexpr int NoDdeChannel = 293;         // a request or execute with no conversation open
// A collection has no member of the index or name asked for.
constexpr int NoSuchMember = 5941;
// The file to open does not exist.
constexpr int FileNotFound = 5174;
// The document is open in another program.
constexpr int DocumentInUse = 5356;
// Paste with neither a picture nor text on the clipboard.
constexpr int ClipboardEmpty = 4605;
// The stand-in's own number for a file that is not a .docx package: a binary
// .doc or any other file. Such a document cannot be opened for appending.
constexpr int NotDocx = 32001;
}  // namespace WordError

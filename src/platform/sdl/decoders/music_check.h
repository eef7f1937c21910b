// Music files checked before SDL_mixer sees them: the game plays its music
// from Ogg Vorbis files, streamed, and nothing else. A file in another format
// (MIDI, which the synthesiser can spin on for good; MOD, FLAC, MP3...) or
// larger than any music the game ships is refused unread.
#pragma once

#include <cstddef>

namespace sdlkit {

// The game's longest music is 1.5 MB; room for ten times that and more.
constexpr long long kMaxMusicFileBytes = 16LL << 20;
// The bytes MusicRefusal needs to see of a file's start: its first Ogg page.
constexpr std::size_t kMusicHeadBytes = 4096;

// Why the file cannot be music, in a few words ("not Ogg Vorbis", ...), or
// null when it can: `head` holds the file's first bytes (up to
// kMusicHeadBytes), `fileBytes` its whole size.
const char* MusicRefusal(const unsigned char* head, std::size_t headBytes, long long fileBytes);

}  // namespace sdlkit

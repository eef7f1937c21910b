#include "platform/sdl/decoders/effect_decoder.h"

#include <SDL.h>
#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace sdlkit {

namespace {

// Effects are mono or stereo, at the rates recorders use.
constexpr long kMinRate = 4000, kMaxRate = 96000;
constexpr int kMaxChannels = 2;

bool StartsWith(const unsigned char* data, std::size_t size, const char* magic,
                std::size_t length) {
  return size >= length && std::memcmp(data, magic, length) == 0;
}

// --- telling the format ------------------------------------------------------------

// The first page's first packet is Vorbis's identification header.
bool IsOggVorbis(const unsigned char* data, std::size_t size) {
  if (size < 27 || !StartsWith(data, size, "OggS", 4)) return false;
  const std::size_t packet = 27 + static_cast<std::size_t>(data[26]);
  return packet <= size && StartsWith(data + packet, size - packet, "\x01vorbis", 7);
}

// An MPEG audio layer III frame header: sync, a known version, bit rate and
// sample rate.
bool IsMp3FrameHeader(const unsigned char* p) {
  const unsigned version = p[1] >> 3 & 3, layer = p[1] >> 1 & 3;
  const unsigned bitRate = p[2] >> 4, sampleRate = p[2] >> 2 & 3;
  return p[0] == 0xFF && (p[1] & 0xE0) == 0xE0 && version != 1 && layer == 1 && bitRate != 0 &&
         bitRate != 15 && sampleRate != 3;
}

// A frame header at the start, or after an ID3v2 tag.
bool IsMp3(const unsigned char* data, std::size_t size) {
  std::size_t at = 0;
  if (StartsWith(data, size, "ID3", 3)) {
    if (size < 10) return false;
    const std::size_t tag = (data[6] & 0x7Fu) << 21 | (data[7] & 0x7Fu) << 14 |
                            (data[8] & 0x7Fu) << 7 | (data[9] & 0x7Fu);
    at = 10 + tag + ((data[5] & 0x10) ? 10 : 0);
  }
  return at <= size && size - at >= 4 && IsMp3FrameHeader(data + at);
}

// --- PCM -------------------------------------------------------------------------

// Interleaved 16-bit samples, refused once longer than an effect can be.
class Pcm {
 public:
  // False when the format is not one to play, or differs from the one before.
  bool SetFormat(long rate, int channels) {
    if (rate < kMinRate || rate > kMaxRate || channels < 1 || channels > kMaxChannels) return false;
    if (rate_ != 0 && (rate != rate_ || channels != channels_)) return false;
    rate_ = rate;
    channels_ = channels;
    return true;
  }
  // False once the sound is too long.
  bool Append(const unsigned char* bytes, std::size_t count) {
    const std::size_t limit = static_cast<std::size_t>(rate_) * kMaxEffectSeconds *
                              static_cast<std::size_t>(channels_) * 2;
    if (rate_ == 0 || count > limit - bytes_.size()) return false;
    bytes_.insert(bytes_.end(), bytes, bytes + count);
    return true;
  }
  // A 16-bit PCM WAV file of the samples; false when there are none.
  bool ToWav(std::vector<unsigned char>* wav) const {
    if (bytes_.empty()) return false;
    const auto dataBytes = static_cast<std::uint32_t>(bytes_.size());
    const auto blockAlign = static_cast<std::uint32_t>(channels_ * 2);
    wav->clear();
    wav->reserve(44 + bytes_.size());  // the header's 44 bytes, then the samples
    Put(wav, "RIFF");
    Put32(wav, 36 + dataBytes);
    Put(wav, "WAVEfmt ");
    Put32(wav, 16);
    Put32(wav, 1 | static_cast<std::uint32_t>(channels_) << 16);  // PCM, channels
    Put32(wav, static_cast<std::uint32_t>(rate_));
    Put32(wav, static_cast<std::uint32_t>(rate_) * blockAlign);
    Put32(wav, blockAlign | 16u << 16);  // block align, bits per sample
    Put(wav, "data");
    Put32(wav, dataBytes);
    wav->insert(wav->end(), bytes_.begin(), bytes_.end());
    return true;
  }

 private:
  static void Put(std::vector<unsigned char>* out, const char* text) {
    out->insert(out->end(), text, text + std::strlen(text));
  }
  static void Put32(std::vector<unsigned char>* out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out->push_back(value >> shift & 0xFF);
  }

  long rate_ = 0;
  int channels_ = 0;
  std::vector<unsigned char> bytes_;
};

// --- WAV ---------------------------------------------------------------------------

std::uint32_t ReadLittle32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// SDL's WAV reader allocates what a chunk's length claims before reading it:
// every chunk must lie within the file, and the format and data be there.
bool WavChunksFit(const unsigned char* data, std::size_t size) {
  bool format = false, samples = false;
  for (std::size_t at = 12; size - at >= 8;) {
    const std::size_t length = ReadLittle32(data + at + 4);
    if (length > size - at - 8) return false;
    format = format || std::memcmp(data + at, "fmt ", 4) == 0;
    samples = samples || std::memcmp(data + at, "data", 4) == 0;
    at += 8 + length;
    if (at < size) at += length & 1;  // chunks are padded to an even length
  }
  return format && samples;
}

// SDL reads the file (and decodes ADPCM, at most four times its size); its
// length is checked before SDL_mixer converts it.
bool CheckWav(const unsigned char* data, std::size_t size) {
  if (!WavChunksFit(data, size)) return false;
  SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
  SDL_AudioSpec spec;
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (!stream || !SDL_LoadWAV_RW(stream, 1, &spec, &samples, &length)) return false;
  SDL_FreeWAV(samples);
  Pcm format;
  const std::size_t frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  return format.SetFormat(spec.freq, spec.channels) && frameBytes > 0 && length > 0 &&
         length / frameBytes <= static_cast<std::size_t>(spec.freq) * kMaxEffectSeconds;
}

// --- Ogg Vorbis --------------------------------------------------------------------

struct MemoryFile {
  const unsigned char* data;
  std::size_t size, at;
};

std::size_t ReadMemory(void* out, std::size_t itemBytes, std::size_t items, void* source) {
  auto* file = static_cast<MemoryFile*>(source);
  if (itemBytes == 0) return 0;
  const std::size_t count = std::min(items, (file->size - file->at) / itemBytes);
  std::memcpy(out, file->data + file->at, count * itemBytes);
  file->at += count * itemBytes;
  return count;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* file = static_cast<MemoryFile*>(source);
  const ogg_int64_t base = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? static_cast<ogg_int64_t>(file->at)
                                                : static_cast<ogg_int64_t>(file->size);
  if (offset < -base || offset > static_cast<ogg_int64_t>(file->size) - base) return -1;
  file->at = static_cast<std::size_t>(base + offset);
  return 0;
}

long TellMemory(void* source) {
  return static_cast<long>(static_cast<MemoryFile*>(source)->at);
}

bool DecodeVorbis(const unsigned char* data, std::size_t size, Pcm* pcm) {
  MemoryFile file{data, size, 0};
  const ov_callbacks callbacks = {ReadMemory, SeekMemory, nullptr, TellMemory};
  OggVorbis_File vorbis;
  if (ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks) != 0) return false;
  bool ok = true;
  char buffer[8192];
  for (;;) {
    int section = 0;
    const long got = ov_read(&vorbis, buffer, sizeof buffer, 0, 2, 1, &section);
    if (got == 0) break;
    const vorbis_info* info = got > 0 ? ov_info(&vorbis, section) : nullptr;
    ok = info && pcm->SetFormat(info->rate, info->channels) &&
         pcm->Append(reinterpret_cast<unsigned char*>(buffer), static_cast<std::size_t>(got));
    if (!ok) break;
  }
  ov_clear(&vorbis);
  return ok;
}

// --- MP3 ---------------------------------------------------------------------------

// Decoded to 16-bit samples at the file's own rate; quiet, never printing.
bool DecodeMp3(const unsigned char* data, std::size_t size, Pcm* pcm) {
  static const bool ready = mpg123_init() == MPG123_OK;
  if (!ready) return false;
  mpg123_handle* decoder = mpg123_new(nullptr, nullptr);
  if (!decoder) return false;
  bool ok = mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0) == MPG123_OK &&
            mpg123_format_none(decoder) == MPG123_OK;
  const long* rates = nullptr;
  std::size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (std::size_t k = 0; ok && k < rateCount; ++k) {
    ok = mpg123_format(decoder, rates[k], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16) ==
         MPG123_OK;
  }
  ok =
      ok && mpg123_open_feed(decoder) == MPG123_OK && mpg123_feed(decoder, data, size) == MPG123_OK;
  unsigned char buffer[8192];
  for (int idle = 0; ok; ++idle) {
    std::size_t got = 0;
    const int result = mpg123_read(decoder, buffer, sizeof buffer, &got);
    if (got > 0) idle = 0;
    if (idle > 1000) ok = false;  // a decoder going round without output
    if (result == MPG123_NEW_FORMAT) {
      long rate = 0;
      int channels = 0, encoding = 0;
      ok = mpg123_getformat(decoder, &rate, &channels, &encoding) == MPG123_OK &&
           pcm->SetFormat(rate, channels);
    }
    if (ok && got > 0) ok = pcm->Append(buffer, got);
    if (result == MPG123_NEW_FORMAT) continue;
    if (result == MPG123_NEED_MORE || result == MPG123_DONE) break;  // all the data is read
    if (result != MPG123_OK) ok = false;
  }
  mpg123_delete(decoder);
  return ok;
}

}  // namespace

EffectFormat EffectFormatOf(const unsigned char* data, std::size_t size) {
  if (!data) return EffectFormat::Unknown;
  if (StartsWith(data, size, "RIFF", 4) && size >= 12 && std::memcmp(data + 8, "WAVE", 4) == 0)
    return EffectFormat::Wav;
  if (IsOggVorbis(data, size)) return EffectFormat::OggVorbis;
  if (IsMp3(data, size)) return EffectFormat::Mp3;
  return EffectFormat::Unknown;
}

bool DecodeEffect(const unsigned char* data, std::size_t size, std::vector<unsigned char>* wav) {
  if (!data || size > kMaxEffectFileBytes) return false;
  Pcm pcm;
  switch (EffectFormatOf(data, size)) {
    case EffectFormat::Wav:
      if (!CheckWav(data, size)) return false;
      wav->assign(data, data + size);
      return true;
    case EffectFormat::OggVorbis:
      return DecodeVorbis(data, size, &pcm) && pcm.ToWav(wav);
    case EffectFormat::Mp3:
      return DecodeMp3(data, size, &pcm) && pcm.ToWav(wav);
    default:
      return false;
  }
}

}  // namespace sdlkit

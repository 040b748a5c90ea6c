#pragma once
// Decodes a batch of sound files on worker threads, so loading many samples (the 88 piano keys)
// never holds up a frame: the main thread starts it, then picks up the finished clips on the
// frames that follow. Decoding only reads the device's format, which is fixed while the device
// is open, and each decode owns all else it touches (see AudioClip::Decode). A file that fails
// is tried once more before it is given up with an error, so a passing fault (a file still
// being written, a short read) does not leave a piano key silent for the whole session. The
// decoder must go before the device it decodes for; destroying it waits for the files being
// decoded at that moment and drops the rest.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Velto::Platform {

class AudioClip;
class AudioDevice;

class ClipDecoder {
public:
    // How one file becomes a clip: null with the failure's text set when it cannot.
    using DecodeFile = std::function<std::shared_ptr<AudioClip>(const AudioDevice&, const std::filesystem::path&, std::string& failure)>;

    // `threads` of 0 uses the machine's cores, at most four. `decode` is AudioClip::TryFromFile
    // unless a test needs a file to fail on purpose.
    ClipDecoder(const AudioDevice& device, std::vector<std::filesystem::path> files, unsigned threads = 0, DecodeFile decode = {});
    ~ClipDecoder();
    ClipDecoder(const ClipDecoder&) = delete;
    ClipDecoder& operator=(const ClipDecoder&) = delete;

    // The files finished since the last call, by their index in the batch, in the order they
    // finished. A file that could not be decoded twice comes back with a null clip (and a
    // logged error).
    std::vector<std::pair<std::size_t, std::shared_ptr<AudioClip>>> TakeFinished();
    // Every file is decoded and taken.
    bool Done() const;
    std::size_t Count() const { return files.size(); }

private:
    void Work();

    const AudioDevice& device;
    const std::vector<std::filesystem::path> files;
    const DecodeFile decode;
    mutable std::mutex mutex;
    std::size_t nextFile { 0 };                                               // guarded by mutex
    std::size_t taken { 0 };                                                  // main thread only
    bool stopping { false };                                                  // guarded by mutex
    std::vector<std::pair<std::size_t, std::shared_ptr<AudioClip>>> finished; // guarded by mutex
    std::vector<std::jthread> workers;                                        // last, so they start after everything they use
};

} // namespace Velto::Platform

#pragma once
// A cpp-httplib server on 127.0.0.1 for download tests: files held in memory that a test may
// change or remove at any time, a count of the requests each path received, and routes for the
// faults a song download meets (an error status, a body cut short, a slow trickle, a body without
// end, a drip of single bytes that never goes quiet). Listens on
// its own thread from construction to destruction. Header-only: a test program that includes it
// links cpp-httplib itself.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace Velto::Testing {

class LoopbackHttp {
public:
    LoopbackHttp()
    {
        server.Get(R"(/files/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string path = request.path;
            std::lock_guard lock(mutex);
            ++hits[path];
            auto it = files.find(path);
            if (it == files.end()) {
                response.status = 404;
                return;
            }
            response.set_content(it->second, "audio/midi");
        });
        server.Get(R"(/status/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request.path);
            response.status = std::stoi(request.matches[1]);
            response.set_content("error page", "text/plain");
        });
        // Announces 4096 bytes, sends 1000, then drops the connection.
        server.Get("/short", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request.path);
            response.set_content_provider(4096, "audio/midi", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0)
                    return false;
                const std::string part(1000, 'x');
                sink.write(part.data(), part.size());
                return true;
            });
        });
        // Ten chunks of 100 bytes of unannounced length, `trickleGapMs` apart.
        server.Get("/trickle", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request.path);
            const int gap = trickleGapMs;
            response.set_chunked_content_provider("audio/midi", [gap](size_t offset, httplib::DataSink& sink) {
                if (offset >= 10 * 100) {
                    sink.done();
                    return true;
                }
                if (offset > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(gap));
                const std::string chunk(100, 'c');
                sink.write(chunk.data(), chunk.size());
                return true;
            });
        });
        // A body of unannounced length that never ends, as fast as the client takes it.
        server.Get("/endless", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request.path);
            response.set_chunked_content_provider("audio/midi", [this](size_t, httplib::DataSink& sink) {
                const std::string chunk(64 * 1024, 'e');
                return !stopping && sink.write(chunk.data(), chunk.size());
            });
        });
        // Announces a gigabyte, and would send it.
        server.Get("/huge", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request.path);
            response.set_content_provider(size_t(1) << 30, "audio/midi", [this](size_t, size_t, httplib::DataSink& sink) {
                const std::string chunk(64 * 1024, 'h');
                return !stopping && sink.write(chunk.data(), chunk.size());
            });
        });
        // One byte every `dripGapMs`, for ever: never quiet long enough for a stall time-out.
        server.Get("/drip", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request.path);
            response.set_chunked_content_provider("audio/midi", [this](size_t, httplib::DataSink& sink) {
                for (int waited = 0; waited < dripGapMs && !stopping; waited += 10)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return !stopping && sink.write("d", 1);
            });
        });
        // One request per connection: no worker waits on an idle kept-alive connection, which
        // would hold up stopping the server at the end of a test.
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 5000 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackHttp()
    {
        stopping = true;
        server.stop();
        thread.join();
    }
    LoopbackHttp(const LoopbackHttp&) = delete;
    LoopbackHttp& operator=(const LoopbackHttp&) = delete;

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Serves `body` at "/files/<name>" from now on; answers its address.
    std::string Put(const std::string& name, std::string body)
    {
        std::lock_guard lock(mutex);
        files["/files/" + name] = std::move(body);
        return Url("/files/" + name);
    }
    template<typename Bytes>
    std::string Put(const std::string& name, const Bytes& bytes)
    {
        return Put(name, std::string(bytes.begin(), bytes.end()));
    }
    void Remove(const std::string& name)
    {
        std::lock_guard lock(mutex);
        files.erase("/files/" + name);
    }
    int Hits(const std::string& path) const
    {
        std::lock_guard lock(mutex);
        auto it = hits.find(path);
        return it == hits.end() ? 0 : it->second;
    }
    int FileHits(const std::string& name) const { return Hits("/files/" + name); }

    std::atomic<int> trickleGapMs { 100 };
    std::atomic<int> dripGapMs { 300 };

private:
    void Count(const std::string& path)
    {
        std::lock_guard lock(mutex);
        ++hits[path];
    }

    std::atomic<bool> stopping { false };
    httplib::Server server;
    int port { 0 };
    std::thread thread;
    mutable std::mutex mutex;
    std::map<std::string, std::string> files;
    std::map<std::string, int> hits;
};

} // namespace Velto::Testing

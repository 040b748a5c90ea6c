#pragma once
// Records of the file store. A record class derives from Serializable over itself, has a
// constructor without arguments giving its defaults, and lists its stored fields:
//
//     struct Data : Ovo::Serializable<Data> {
//         Ovo::DateTime lastOfflineTime;
//         OVO_FIELDS(lastOfflineTime)
//     };
//     Data& data = Data::instance();   // read from (Data).qv on first use, or made with defaults
//     data.lastOfflineTime = now;      // in memory; written at the next quit or pause save
//
// The single instance belongs to the current engine and lives until it ends; its file is
// written by FileDelegate's quit and pause saves (File.h). Main thread only.

#include "timeline/framework/File.h"
#include "timeline/framework/Instances.h"

#include <filesystem>
#include <memory>

namespace Ovo {

class ISerializable {
public:
    virtual ~ISerializable() = default;
    // The full path of the record's file.
    virtual const std::filesystem::path& path() const = 0;
    virtual void path(std::filesystem::path value) = 0;

protected:
    ISerializable() = default;
    ISerializable(const ISerializable&) = default;
    ISerializable(ISerializable&&) = default;
    ISerializable& operator=(const ISerializable&) = default;
    ISerializable& operator=(ISerializable&&) = default;
};

// Holds the path, which is not part of the stored text.
class SerializableBase : public ISerializable {
public:
    const std::filesystem::path& path() const override { return filePath; }
    void path(std::filesystem::path value) override { filePath = std::move(value); }

private:
    std::filesystem::path filePath;
};

template<typename T>
class Serializable : public SerializableBase {
public:
    static T& instance()
    {
        Instances::Entry& entry = Instances::Current().For<T>();
        if (!entry.object)
            entry.object = File::Open<T>("");
        return *static_cast<T*>(entry.object.get());
    }

    // Writes the instance now; false (logged) when it could not be written.
    static bool Save() { return File::Save(instance()); }
};

} // namespace Ovo

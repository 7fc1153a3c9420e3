// What the fuzzers of the front end's readers share: the input written to a
// file of the name the reader expects, in a folder of the process's own, and a
// stop that names what went wrong. A reader may refuse any input with its own
// error; anything else that escapes it (another exception, a crash, a hang, a
// sanitizer report) is a fault the fuzzer reports.

#pragma once

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

namespace reader_fuzz {

// The folder of this process's inputs (one file a name), removed when the process ends.
inline const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path f = std::filesystem::temp_directory_path() /
                              ("velda-reader-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(f);
    // A copy that outlives the static it is taken from (destroyed before this handler runs).
    static const std::string* const removed = new std::string(f.string());
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(*removed, ec);
    });
    return f;
  }();
  return folder;
}

// The input as the file of that name; its path.
inline std::filesystem::path AsFile(const uint8_t* data, size_t size, const std::string& name) {
  const std::filesystem::path file = Folder() / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return file;
}

[[noreturn]] inline void Fail(const char* reader, const char* what) {
  std::fprintf(stderr, "%s reader fuzz: %s\n", reader, what);
  std::abort();
}

// Runs the reader; its own refusal passes, any other exception is a fault.
template <class Refusal, class Read>
void Expect(const char* reader, Read read) {
  try {
    read();
  } catch (const Refusal&) {
  } catch (const std::exception& e) {
    Fail(reader, e.what());
  } catch (...) {
    Fail(reader, "an exception that is no std::exception");
  }
}

}  // namespace reader_fuzz

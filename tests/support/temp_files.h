// Files and environment made at run time by tests: a private folder removed
// afterwards, what a piece of code writes to standard output or standard
// error, and environment variables set for one test.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

// A fresh folder of its own, removed with its contents at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/hexflip-test-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data())) path_ = name.data();
  }
  ~TempFolder() {
    std::error_code ignored;
    if (path_.empty()) return;
    // A test may have taken the write bit away; give it back to clean up.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
      if (entry.is_directory(ignored))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Everything written to a standard stream (STDOUT_FILENO or STDERR_FILENO)
// while an action runs.
inline std::string OutputOf(int stream, const std::function<void()>& action) {
  TempFolder folder;
  const std::string path = folder.File("output");
  std::fflush(stream == STDOUT_FILENO ? stdout : stderr);
  int saved = dup(stream);
  FILE* capture = std::fopen(path.c_str(), "w");
  dup2(fileno(capture), stream);
  action();
  std::fflush(stream == STDOUT_FILENO ? stdout : stderr);
  dup2(saved, stream);
  close(saved);
  std::fclose(capture);
  return ReadText(path);
}

inline std::string StandardErrorOf(const std::function<void()>& action) {
  return OutputOf(STDERR_FILENO, action);
}

// Sets an environment variable (null: unsets it) and puts it back afterwards.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (old_)
      setenv(name_.c_str(), old_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// SPDX-License-Identifier: MIT
#include "vcl/processes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <string_view>

namespace vcl {

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

// `name` in the PATH's directories, in order; only absolute directories
// count, so the current directory never answers.
std::string FindOnPath(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view directory = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (directory.empty() || directory.front() != '/') continue;
    std::string candidate(directory);
    if (candidate.back() != '/') candidate += '/';
    candidate += name;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return {};
}

}  // namespace

std::string FindDesktopProgram(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    // A bare name only: a path would leave the PATH's folders.
    if (name.empty() || name.find('/') != std::string::npos) continue;
    std::string program = FindOnPath(name);
    if (!program.empty()) return program;
  }
  return {};
}

bool StartProgram(const std::string& absolutePath) {
  // startDetached double-forks and execs the file itself: no shell, no wait,
  // no zombie.
  return QProcess::startDetached(QString::fromStdString(absolutePath), QStringList{});
}

std::string ProgramFileName() { return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString(); }

}  // namespace vcl

// SPDX-License-Identifier: MIT
// Running the built program from a test: with files or pipes on its
// standard streams, and its exit status afterwards.
#ifndef BIGDIV_TESTS_PROCESS_H
#define BIGDIV_TESTS_PROCESS_H

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/outcome.h"

extern char** environ;

namespace bigdiv_test {

inline const char* const exe = BIGDIV_EXE;
// In a cross build, the emulator that runs the program's processor's code
// here (qemu-user), or "" where the program runs natively.
inline const char* const emulator = BIGDIV_EMULATOR;

inline std::string temp_path(const char* tag) {
  return ::testing::TempDir() + "bigdiv_" + tag + "_" + std::to_string(getpid());
}

inline std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Waits for the program; returns its exit status (128 + signal when killed).
inline int wait_status(pid_t pid) {
  int ws = 0;
  waitpid(pid, &ws, 0);
  return WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
}

// The program's argv: its path, then args; behind the emulator where
// there is one.
struct command_line {
  explicit command_line(const std::vector<std::string>& args) : args_(args) {
    if (*emulator) argv_.push_back(const_cast<char*>(emulator));
    argv_.push_back(const_cast<char*>(exe));
    for (std::string& a : args_) argv_.push_back(&a[0]);
    argv_.push_back(nullptr);
  }
  // What to start: the emulator or the program itself.
  const char* path() const { return argv_[0]; }
  char* const* argv() { return argv_.data(); }

 private:
  std::vector<std::string> args_;
  std::vector<char*> argv_;
};

// What a started program's SIGPIPE is: the default action, as a shell
// gives its commands, or ignored, as `trap '' PIPE` and some service
// managers leave it.
enum class pipe_signal { default_action, ignored };

// Sets attr so that the program starts with SIGPIPE as `sigpipe` says. An
// ignored signal stays ignored across exec, so for that this process
// ignores it (it writes to pipes whose reader may have gone, and wants
// the error, not the signal, anyway).
inline void start_with(posix_spawnattr_t& attr, pipe_signal sigpipe) {
  if (sigpipe == pipe_signal::ignored) {
    signal(SIGPIPE, SIG_IGN);
    return;
  }
  sigset_t reset;
  sigemptyset(&reset);
  sigaddset(&reset, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &reset);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
}

// Runs the program with args, stdin from a file holding `input` (or the
// open descriptor stdin_fd), stdout to `out_path` (a file of ours unless
// given) or to the open descriptor stdout_fd, stderr to a file; SIGPIPE
// as `sigpipe` says.
inline outcome run_program(const std::string& input, const std::string& out_path = "",
                           const std::vector<std::string>& args = {}, int stdin_fd = -1,
                           int stdout_fd = -1, pipe_signal sigpipe = pipe_signal::default_action) {
  const std::string in = temp_path("in"), out = out_path.empty() ? temp_path("out") : out_path,
                    err = temp_path("err");
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (stdin_fd >= 0) {
    posix_spawn_file_actions_adddup2(&fa, stdin_fd, 0);
  } else {
    std::ofstream(in, std::ios::binary) << input;
    posix_spawn_file_actions_addopen(&fa, 0, in.c_str(), O_RDONLY, 0);
  }
  if (stdout_fd >= 0)
    posix_spawn_file_actions_adddup2(&fa, stdout_fd, 1);
  else
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  start_with(attr, sigpipe);
  command_line argv(args);
  pid_t pid;
  outcome o{};
  const int rc = posix_spawn(&pid, argv.path(), &fa, &attr, argv.argv(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) {
    ADD_FAILURE() << "cannot start " << exe;
    return o;
  }
  o.status = wait_status(pid);
  if (out_path.empty() && stdout_fd < 0) {
    o.out = read_file(out);
    std::remove(out.c_str());
  }
  o.err = read_file(err);
  std::remove(in.c_str());
  std::remove(err.c_str());
  return o;
}

// Standard output that fails at the first write: a full disk, or a pipe
// whose reading end was closed before the program started.
enum class output_sink { full_disk, closed_pipe };

// Runs the program with args on `input` with its standard output going to
// `sink` and SIGPIPE as `sigpipe` says; what it wrote on standard error
// and its exit status.
inline outcome run_program_into(output_sink sink, const std::string& input,
                                const std::vector<std::string>& args = {},
                                pipe_signal sigpipe = pipe_signal::default_action) {
  if (sink == output_sink::full_disk) return run_program(input, "/dev/full", args, -1, -1, sigpipe);
  int p[2] = {-1, -1};
  if (pipe(p) != 0) {
    ADD_FAILURE() << "no pipe";
    return {};
  }
  close(p[0]);
  outcome o = run_program(input, "", args, -1, p[1], sigpipe);
  close(p[1]);
  return o;
}

// Where run_merged sends both of the program's output streams.
enum class shared_sink { file, pipe };

// Runs the program on `input` with standard output and standard error both
// going to one file, or to one pipe; returns what arrived there, in order,
// as outcome::out, with the exit status.
inline outcome run_merged(const std::string& input, shared_sink sink) {
  const std::string in = temp_path("in"), both = temp_path("both");
  std::ofstream(in, std::ios::binary) << input;
  int p[2] = {-1, -1};
  if (sink == shared_sink::pipe && pipe(p) != 0) {
    ADD_FAILURE() << "no pipe";
    return {};
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, in.c_str(), O_RDONLY, 0);
  if (sink == shared_sink::pipe) {
    posix_spawn_file_actions_adddup2(&fa, p[1], 1);
    posix_spawn_file_actions_addclose(&fa, p[0]);
  } else {
    posix_spawn_file_actions_addopen(&fa, 1, both.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  posix_spawn_file_actions_adddup2(&fa, 1, 2);
  command_line argv({});
  pid_t pid;
  outcome o{};
  const int rc = posix_spawn(&pid, argv.path(), &fa, nullptr, argv.argv(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (sink == shared_sink::pipe) {
    close(p[1]);
    char buf[4096];
    ssize_t n;
    while (rc == 0 && (n = read(p[0], buf, sizeof buf)) > 0)
      o.out.append(buf, static_cast<size_t>(n));
    close(p[0]);
  }
  if (rc != 0) {
    ADD_FAILURE() << "cannot start " << exe;
    return o;
  }
  o.status = wait_status(pid);
  if (sink == shared_sink::file) o.out = read_file(both);
  std::remove(in.c_str());
  std::remove(both.c_str());
  return o;
}

// Starts the program with args and pipes on stdin and stdout, and stderr
// on err_fd when it is given; returns its pid, or -1.
inline pid_t start_with_pipes(int& to_child, int& from_child,
                              const std::vector<std::string>& args = {}, int err_fd = -1,
                              pipe_signal sigpipe = pipe_signal::default_action) {
  int in[2], out[2];
  if (pipe(in) != 0) return -1;
  if (pipe(out) != 0) {
    close(in[0]);
    close(in[1]);
    return -1;
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  if (err_fd >= 0) posix_spawn_file_actions_adddup2(&fa, err_fd, 2);
  posix_spawn_file_actions_addclose(&fa, in[1]);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  start_with(attr, sigpipe);
  command_line argv(args);
  pid_t pid;
  const int rc = posix_spawn(&pid, argv.path(), &fa, &attr, argv.argv(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&fa);
  close(in[0]);
  close(out[1]);
  to_child = in[1];
  from_child = out[0];
  return rc == 0 ? pid : -1;
}

}  // namespace bigdiv_test

#endif  // BIGDIV_TESTS_PROCESS_H

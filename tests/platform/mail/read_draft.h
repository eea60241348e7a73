#pragma once
// Reads an e-mail message with Python's own email package (read_draft.py beside this file), as
// an independent reader of what a mail program sees.

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/files/temp_dir.h"

extern char** environ;

namespace qv::mail::testing {

inline std::string fromHex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return out;
}

inline std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t')) {
        fields.push_back(field);
    }
    if (!line.empty() && line.back() == '\t') {
        fields.emplace_back();  // an empty last field, e.g. an empty attachment
    }
    return fields;
}

// What Python's email package read from a draft: each line of read_draft.py's output, split.
struct Parsed {
    std::map<std::string, std::string> single;  // subject, x-unsent, date, html, ...
    std::vector<std::vector<std::string>> recipients;
    std::vector<std::vector<std::string>> attachments;
    std::vector<std::vector<std::string>> inlined;  // content id, type, bytes
};

// Runs python3 on the draft with a fixed argument vector (no shell) and reads its answer.
inline Parsed readWithPython(const std::filesystem::path& draft,
                             const std::filesystem::path& output) {
    std::string script = std::string(QV_SOURCE_DIR) + "/tests/platform/mail/read_draft.py";
    std::string draftName = draft.string();
    std::vector<char*> argv = {const_cast<char*>("python3"), script.data(), draftName.data(),
                               nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        throw std::runtime_error("cannot start python3");
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("read_draft.py failed on " + draftName);
    }
    Parsed parsed;
    std::istringstream lines(files::testing::readBytes(output));
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> f = splitTabs(line);
        if (f.empty()) {
            continue;
        }
        if (f[0] == "to") {
            parsed.recipients.push_back({fromHex(f.at(1)), fromHex(f.at(2))});
        } else if (f[0] == "attachment") {
            parsed.attachments.push_back({fromHex(f.at(1)), f.at(2), f.at(3), fromHex(f.at(4))});
        } else if (f[0] == "inline") {
            parsed.inlined.push_back({fromHex(f.at(1)), f.at(2), fromHex(f.at(3))});
        } else if (f[0] == "subject" || f[0] == "x-unsent" || f[0] == "html") {
            parsed.single[f[0]] = fromHex(f.size() > 1 ? f[1] : "");
        } else {
            parsed.single[f[0]] = f.size() > 1 ? f[1] : "";
        }
    }
    return parsed;
}

}  // namespace qv::mail::testing

#include "platform/kit/printer.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/kit/numbered_file.h"
#include "platform/kit/pdf_writer.h"
#include "platform/kit/run_program.h"

namespace qv::kit {
namespace {

int validCopies(int copies) {
    return copies < 1 ? 1 : copies;
}

// A file removed when it goes out of scope.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::filesystem::path path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

std::filesystem::path uniqueTempFile(const std::filesystem::path& folder,
                                     std::string_view extension) {
    static std::atomic<unsigned> counter{0};
    return folder / ("qv-print-" + std::to_string(::getpid()) + "-" +
                     std::to_string(counter.fetch_add(1)) + std::string(extension));
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write the print job to " + file.string());
    }
}

// A job's title as one line of the jobs list.
std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\t' || c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

}  // namespace

FilePrinter::FilePrinter(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
}

void FilePrinter::print(const PageSource& pages, const PrintJob& job) {
    if (pages.size() == 0) {
        return;
    }
    const std::filesystem::path file = firstFreeFile(folder_, "wydruk-", ".pdf");
    writePdf(pages, file);
    record(file, pages.size(), job);
}

void FilePrinter::printText(const std::string& text, const PrintJob& job) {
    if (text.empty()) {
        return;
    }
    const std::filesystem::path file = firstFreeFile(folder_, "wydruk-", ".txt");
    writeBytes(file, text);
    record(file, 1, job);
}

void FilePrinter::record(const std::filesystem::path& file, std::size_t pages,
                         const PrintJob& job) {
    Job done{file, job.printer.empty() ? defaultPrinter() : job.printer, validCopies(job.copies),
             pages, job.title};
    std::ofstream list(folder_ / "wydruki.txt", std::ios::app);
    list << file.filename().string() << '\t' << oneLine(done.printer) << '\t' << done.copies << '\t'
         << done.pages << '\t' << oneLine(done.title) << '\n';
    list.close();
    if (!list) {
        throw std::runtime_error("cannot record the print job in " + folder_.string());
    }
    jobs_.push_back(std::move(done));
}

std::vector<std::string> FilePrinter::printers() const {
    return {kFilePrinterName};
}

std::string FilePrinter::defaultPrinter() const {
    return kFilePrinterName;
}

CupsPrinter::CupsPrinter(Programs programs, std::filesystem::path tempFolder)
    : programs_(std::move(programs)), tempFolder_(std::move(tempFolder)) {}

bool CupsPrinter::available(const Programs& programs) {
    auto result = detail::runProgram({programs.lpstat, "-r"}, true);
    return result.started && result.exitCode == 0 &&
           result.output.find("scheduler is running") != std::string::npos;
}

void CupsPrinter::print(const PageSource& pages, const PrintJob& job) {
    if (pages.size() == 0) {
        return;
    }
    TemporaryFile pdf(uniqueTempFile(tempFolder_, ".pdf"));
    writePdf(pages, pdf.path());
    submit(pdf.path(), job, false);
}

void CupsPrinter::printText(const std::string& text, const PrintJob& job) {
    if (text.empty()) {
        return;
    }
    TemporaryFile file(uniqueTempFile(tempFolder_, ".txt"));
    writeBytes(file.path(), text);
    submit(file.path(), job, true);
}

// raw: the printer gets the file's bytes unfiltered.
void CupsPrinter::submit(const std::filesystem::path& file, const PrintJob& job, bool raw) const {
    std::vector<std::string> args{programs_.lp};
    if (!job.printer.empty()) {
        args.insert(args.end(), {"-d", job.printer});
    }
    args.insert(args.end(), {"-n", std::to_string(validCopies(job.copies))});
    if (raw) {
        args.insert(args.end(), {"-o", "raw"});
    }
    if (!job.title.empty()) {
        args.insert(args.end(), {"-t", job.title});
    }
    // An absolute path never starts with "-", so lp cannot take it for an option.
    args.push_back(std::filesystem::absolute(file).string());
    auto result = detail::runProgram(args, false);
    if (!result.started) {
        throw std::runtime_error("cannot start " + programs_.lp);
    }
    if (result.exitCode != 0) {
        throw std::runtime_error(
            "printing to " +
            (job.printer.empty() ? std::string("the default printer") : job.printer) + " failed: " +
            programs_.lp + " ended with exit code " + std::to_string(result.exitCode));
    }
}

std::vector<std::string> CupsPrinter::printers() const {
    auto result = detail::runProgram({programs_.lpstat, "-e"}, true);
    std::vector<std::string> names;
    if (!result.started || result.exitCode != 0) {
        return names;
    }
    std::istringstream lines(result.output);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty()) {
            names.push_back(line);
        }
    }
    return names;
}

std::string CupsPrinter::defaultPrinter() const {
    auto result = detail::runProgram({programs_.lpstat, "-d"}, true);
    const std::string marker = "system default destination: ";
    auto at = result.output.find(marker);
    if (!result.started || result.exitCode != 0 || at == std::string::npos) {
        auto names = printers();
        return names.empty() ? std::string() : names.front();
    }
    std::string name = result.output.substr(at + marker.size());
    return name.substr(0, name.find('\n'));
}

std::unique_ptr<Printer> systemPrinter(const std::filesystem::path& fileFolder) {
    if (CupsPrinter::available()) {
        return std::make_unique<CupsPrinter>();
    }
    return std::make_unique<FilePrinter>(fileFolder);
}

}  // namespace qv::kit

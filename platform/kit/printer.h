#pragma once
// Printing pages to a printer by name. With CUPS on the machine the pages go to a CUPS
// destination (a PDF handed to `lp`); without it, and in tests, a file printer writes each
// print job as a PDF into a folder and records the copies asked for. A text-mode printout goes
// to the printer as it is, plain text for the printer's own characters (CUPS raw), or into a
// text file of the file printer.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/page_source.h"

namespace qv::kit {

// The one printer of the file printer, also the default printer without CUPS.
inline constexpr const char* kFilePrinterName = "Drukarka plikowa";

struct PrintJob {
    std::string printer;  // destination by name; empty = the default printer
    int copies = 1;       // below 1 prints one copy
    std::string title;    // the job's name in the printer queue
};

class Printer {
  public:
    virtual ~Printer() = default;
    // Prints the pages; throws std::runtime_error when the job could not be handed over.
    // A set without pages prints nothing (no blank sheet).
    virtual void print(const PageSource& pages, const PrintJob& job) = 0;
    // Prints the bytes of a plain-text file as they are; throws as print does. No bytes
    // print nothing.
    virtual void printText(const std::string& text, const PrintJob& job) = 0;
    // The printers that can be named.
    virtual std::vector<std::string> printers() const = 0;
    // The printer used when a job names none.
    virtual std::string defaultPrinter() const = 0;
    // True when the printer makes the copies itself, so the pages need not be repeated.
    virtual bool makesCopies() const = 0;
};

// Writes every job as "wydruk-NNNN.pdf" (a text as "wydruk-NNNN.txt", one page) into its
// folder (the first number not in use) and adds a line to "wydruki.txt" there: file, printer,
// copies, pages and title, tab-separated. The pages are written once; the copies are
// recorded, as a printer that makes its own copies would take them.
class FilePrinter final : public Printer {
  public:
    struct Job {
        std::filesystem::path file;
        std::string printer;
        int copies = 1;
        std::size_t pages = 0;
        std::string title;
    };

    // The folder is created when missing.
    explicit FilePrinter(std::filesystem::path folder);

    void print(const PageSource& pages, const PrintJob& job) override;
    void printText(const std::string& text, const PrintJob& job) override;
    std::vector<std::string> printers() const override;
    std::string defaultPrinter() const override;
    bool makesCopies() const override { return true; }

    const std::vector<Job>& jobs() const { return jobs_; }
    const std::filesystem::path& folder() const { return folder_; }

  private:
    void record(const std::filesystem::path& file, std::size_t pages, const PrintJob& job);

    std::filesystem::path folder_;
    std::vector<Job> jobs_;
};

// CUPS destinations. A job is rendered to a temporary PDF and handed to
// `lp -d NAME -n COPIES -t TITLE FILE` (a text job as it is, with `-o raw`); destinations come from
// `lpstat -e`, the default one from `lpstat -d`. The programs can be replaced (tests use stand-ins
// that record their arguments).
struct CupsPrograms {
    std::string lp = "lp";
    std::string lpstat = "lpstat";
};

class CupsPrinter final : public Printer {
  public:
    using Programs = CupsPrograms;

    explicit CupsPrinter(Programs programs = {},
                         std::filesystem::path tempFolder = std::filesystem::temp_directory_path());

    // True when lpstat runs and reports the CUPS scheduler running.
    static bool available(const Programs& programs = {});

    void print(const PageSource& pages, const PrintJob& job) override;
    void printText(const std::string& text, const PrintJob& job) override;
    std::vector<std::string> printers() const override;
    // The CUPS default destination; when CUPS names none, the first destination, or an
    // empty name when there is none at all.
    std::string defaultPrinter() const override;
    bool makesCopies() const override { return true; }

  private:
    void submit(const std::filesystem::path& file, const PrintJob& job, bool raw) const;

    Programs programs_;
    std::filesystem::path tempFolder_;
};

// The machine's printer: CUPS when it is available, otherwise a file printer into the folder.
std::unique_ptr<Printer> systemPrinter(const std::filesystem::path& fileFolder);

}  // namespace qv::kit

// quorvane: the command line that stands in for the application.

#include <iostream>
#include <string>

#include "host/arguments.h"
#include "host/commands.h"

namespace {

void printHelp(std::ostream& out) {
    out << "quorvane – the reports library's command line\n\n"
           "Commands:\n"
           "  demo [--db FILE] [--out DIR]                the main job on the demo database\n"
           "                                              (created when missing): the best\n"
           "                                              customers of 2025 as a PDF preview\n"
           "  report ID --db FILE [--mode preview|print|email] [--from YYYY-MM-DD]\n"
           "         [--to YYYY-MM-DD] [--company N] [--user N] [--copies N] [--out DIR]\n"
           "         [--script FILE]                      run report 11 (best customers) or\n"
           "                                              52 (best suppliers)\n"
           "  demo-db --db FILE [--scale N] [--seed S]    generate a new demo database\n"
           "  sql --db FILE \"statement\"                   run one T-SQL statement and print\n"
           "                                              its rows tab-separated\n"
           "  --help                                      this text\n";
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const qv::host::Arguments arguments = qv::host::parseArguments(argc, argv);
        if (arguments.command == "help") {
            printHelp(std::cout);
            return 0;
        }
        if (arguments.command == "demo") {
            return qv::host::runDemo(arguments, std::cout, std::cerr);
        }
        if (arguments.command == "sql") {
            return qv::host::runSql(arguments, std::cout, std::cerr);
        }
        if (arguments.command == "report") {
            return qv::host::runReport(arguments, std::cout, std::cerr);
        }
        if (arguments.command == "demo-db") {
            return qv::host::runDemoDb(arguments, std::cout, std::cerr);
        }
        std::cerr << (arguments.command.empty() ? std::string("no command given")
                                                : "unknown command: " + arguments.command)
                  << "\n\n";
        printHelp(std::cerr);
        return 2;
    } catch (const qv::host::UsageError& error) {
        std::cerr << error.what() << "\n";
        return 2;
    }
}

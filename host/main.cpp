// quorvane: the command line that stands in for the application.

#include <exception>
#include <iostream>
#include <string>

#include "host/arguments.h"
#include "host/commands.h"
#include "host/launch_context.h"

namespace {

// Writes the whole help text to the stream it is given, since main sends it to standard output
// when help was asked for and to standard error after a command it does not know. The text is one
// long insertion with two breaks: the entries of call and the fields of --glo come from
// callEntries and settableGloFields, so those two lists are not repeated here by hand. Everything
// else is typed in, so a new command or option has to be added here too, or the help will not
// mention it.
void printHelp(std::ostream& out) {
    // Adjacent string literals are joined with nothing between them, so each row needs its own
    // newline escape and its own leading spaces to keep the columns.
    out << "quorvane – the reports library's command line\n\n"
           "Commands:\n"
           "  demo [--db FILE] [--out DIR]\n"
           "      The main job on the demo database (created when missing): the best customers\n"
           "      of 2025 (report 11) through the print window, previewed as a PDF.\n"
           "  report ID --db FILE [--document N] [--mode preview|print|email]\n"
           "         [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--company N] [--user N]\n"
           "         [--copies N] [--text-mode] [--out DIR] [--script FILE] [launch context]\n"
           "      Runs a report through its print window. Without a script the host types the\n"
           "      copies, picks \"Wydruk tekstowy\" with --text-mode (kept in the variant, as\n"
           "      the window keeps it) and presses F9 (preview), F10 (print) or Ctrl+E\n"
           "      (e-mail); with one, the script answers. Output goes to DIR (default\n"
           "      ./wydruki); a text printout as podglad-NNNN.txt, drukarka/wydruk-NNNN.txt or\n"
           "      attached to the message in DIR/VH.\n"
           "  options ID --db FILE [--variant N] [--user N] [--company N] [--script FILE]\n"
           "         [launch context]\n"
           "      Opens the report's option window on a variant (a new one without --variant)\n"
           "      and prints the variant's name and id.\n"
           "  choose CONTEXT --db FILE [--list CONTEXT] [--document N] [report's options]\n"
           "      The report choice of a place (WYBIERZ_RAPORT) among the reports attached to\n"
           "      the place's and the list's launch contexts; prints the chosen report, the\n"
           "      outside runner started with its arguments, the fiscal and slot calls and the\n"
           "      output.\n"
           "  call NAME [ARG...] --db FILE [--report ID] [--user N] [--company N] [--out DIR]\n"
           "         [--script FILE] [launch context]\n"
           "      Runs an entry only the application calls and prints its result; --report puts\n"
           "      a report in the RAPORT buffer first. Entries: "
        << qv::host::callEntries()
        << ".\n"
           "  contractor-filter get|set FILE\n"
           "      The contractor filter as XML: get writes it to FILE (POBIERZFK), set reads\n"
           "      it from FILE (USTAWFK) and prints every field and the condition it makes.\n"
           "  contractors --db FILE [--choose] [--word Sprzedaż|Zakup] [--script FILE]\n"
           "         [--user N] [--company N] [launch context]\n"
           "      Opens the contractor list (to choose with --choose, with the caller's context\n"
           "      word) and prints the response, KON:ID_KONTRAHENTA, GLO:KONTRAHENT_RESPONSE and\n"
           "      the user's contractor marks (ILEZAZNACZONYCH(120)).\n"
           "  email USAGE --db FILE --mark \"select ...\" [--script FILE | --subject TEXT\n"
           "        [--text TEXT]] [--user N] [--company N] [--out DIR] [launch context]\n"
           "      Marks the records the statement's first column names under the usage code\n"
           "      (120 contractors, 501 contact persons) and opens the mail window on them;\n"
           "      without a script the host types the subject and text and sends. Each message\n"
           "      is an unsent .eml in DIR/poczta; nothing is sent.\n"
           "  group-print USAGE --db FILE --mark \"select ...\" [--script FILE] [--user N]\n"
           "        [--company N] [--out DIR] [launch context]\n"
           "      Marks the documents the statement's first column names under the usage code\n"
           "      (1 warehouse, 3 financial, 4 trade documents, 5 settlements, 49 production\n"
           "      orders, 202 orders) and prints them in one batch (WYDRUKGRUPOWY); without a\n"
           "      script the host says yes to its question. Prints go to DIR/drukarka.\n"
           "  wizard start|new|open ID --db FILE [--script FILE] [report's options]\n"
           "      the report wizard: the start window with its templates, the workbench on a\n"
           "      new statement or on saved report ID; prints what was saved\n"
           "  catalogue [--old] --db FILE [--script FILE] [report's options]\n"
           "      The report catalogue \"Zestawienia i analizy\" (ZESTAWIENIA2, --old its\n"
           "      explorer form ZESTAWIENIA2_OLD); the script answers it and the runs' windows\n"
           "      and ends with \"close\". Prints the runs' output and the user's own list.\n"
           "  demo-db --db FILE [--scale N] [--seed S]\n"
           "      Generates a new demo database.\n"
           "  sql --db FILE \"statement[; statement...]\"\n"
           "      Runs T-SQL statements in one transaction (all or nothing) and prints the\n"
           "      last one's rows tab-separated.\n"
           "  --help\n"
           "      This text.\n\n"
           "Launch context (report, options, choose, call, contractors):\n"
           "  --context WORD        KONTEKST and GLO:KONTEKST, the launch context (report\n"
           "                        keeps it for the run; without it, report runs from the\n"
           "                        report's first place in the catalogue)\n"
           "  --filter TEXT         FILTR, the calling list's filter (\"DOKH:NUMER like 'F%'\")\n"
           "  --filtersql TEXT      FILTRSQL, the list's ready condition (first character a\n"
           "                        marker: \"+\" is dropped)\n"
           "  --order TEXT          ORDER, the list's sort order\n"
           "  --id-string TEXT      ID_STRING, a text key handed to a report\n"
           "  --id-long N           ID_LONG, an id handed to a report\n"
           "  --mark USAGE=ID,...   the user's marks of a usage code in ZAZNACZONE, replacing\n"
           "                        the earlier ones (USAGE= clears them)\n"
           "  --access-filter CLASS=TEXT\n"
           "                        FILTRYDOSTEPU of a class: MAGAZYNOWE, HANDLOWE, FINANSOWE,\n"
           "                        ZAMOWIENIA, ROZRACHUNKI (a condition on alias \"a.\")\n"
           "  --glo NAME=VALUE      a GLO field: "
        << qv::host::settableGloFields()
        << "\n"
           "  --mail-client NAME    the registry's default mail program for the run\n"
           "                        (\"Microsoft Outlook\" takes the Outlook route)\n"
           "--mark, --access-filter and --glo may be given more than once.\n\n"
           "Windows the script leaves waiting get their default button; message boxes their\n"
           "default answer.\n";
}

}  // namespace

// Parses the command line, hands it to the one command whose name matches and gives that command's
// result to the shell as the exit code. Help returns 0; a wrong command line returns 2, whether
// the command is missing or unknown or a UsageError came up below; another std::exception returns
// 1. Each test that matches returns, so at most one command runs, and the code after the last test
// is reached just when no name matched.
int main(int argc, char** argv) {
    try {
        // Parsing stands inside the try block, so a UsageError thrown while the arguments are read
        // ends in the same way as one thrown by a command.
        const qv::host::Arguments arguments = qv::host::parseArguments(argc, argv);
        // The test is for the bare word, so --help works as long as parseArguments delivers it as
        // the command help.
        if (arguments.command == "help") {
            printHelp(std::cout);
            return 0;
        }
        // Names are compared whole and with case, so demo and demo-db, or contractors and
        // contractor-filter, cannot be taken for one another, and the order of the tests does not
        // matter.
        if (arguments.command == "demo") {
            return qv::host::runDemo(arguments, std::cout, std::cerr);
        }
        if (arguments.command == "sql") {
            return qv::host::runSql(arguments, std::cout, std::cerr);
        }
        // The int a command returns becomes the exit code unchanged, here as in the other
        // branches, so a run that fails without throwing has to say so in it.
        if (arguments.command == "report") {
            return qv::host::runReport(arguments, std::cout, std::cerr);
        }
        if (arguments.command == "options") {
            return qv::host::runOptions(arguments, std::cout, std::cerr);
        }
        if (arguments.command == "choose") {
            return qv::host::runChoose(arguments, std::cout, std::cerr);
        }
        if (arguments.command == "call") {
            return qv::host::runCall(arguments, std::cout, std::cerr);
        }
        if (arguments.command == "contractor-filter") {
            return qv::host::runContractorFilter(arguments, std::cout, std::cerr);
        }
        if (arguments.command == "contractors") {
            return qv::host::runContractors(arguments, std::cout, std::cerr);
        }
        // For this command and group-print the help gives --mark a select statement instead of the
        // USAGE=ID list it holds in the launch context; withoutMarkOption in marking.h keeps the
        // two readings apart.
        if (arguments.command == "email") {
            return qv::host::runEmail(arguments, std::cout, std::cerr);
        }
        if (arguments.command == "group-print") {
            return qv::host::runGroupPrint(arguments, std::cout, std::cerr);
        }
        if (arguments.command == "catalogue") {
            return qv::host::runCatalogue(arguments, std::cout, std::cerr);
        }
        if (arguments.command == "wizard") {
            return qv::host::runWizard(arguments, std::cout, std::cerr);
        }
        if (arguments.command == "demo-db") {
            return qv::host::runDemoDb(arguments, std::cout, std::cerr);
        }
        // A mistyped "reprot" yields "unknown command: reprot", an empty line and then the help;
        // an empty command yields "no command given" in the first place.
        std::cerr << (arguments.command.empty() ? std::string("no command given")
                                                : "unknown command: " + arguments.command)
                  << "\n\n";
        // The help goes to standard error here, so that a caller who reads results from standard
        // output does not get it as one.
        printHelp(std::cerr);
        return 2;
    } catch (const qv::host::UsageError& error) {
        // Handlers are tried in order, so this one has to stay ahead of the one for
        // std::exception, which would answer 1 if it caught a UsageError first. The message goes
        // out without the help text, unlike for an unknown command.
        std::cerr << error.what() << "\n";
        return 2;
    } catch (const std::exception& error) {
        // Whatever a command did not expect ends the run with its text, never with an abort.
        std::cerr << "quorvane: " << error.what() << "\n";
        // 1 tells a run that failed from a command line that was wrong, which gives 2.
        return 1;
    }
}

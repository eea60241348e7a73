#pragma once
// The e-mail output group shared with the report kit: where the Outlook route of a report puts
// its temporary files and what it names them. One copy per process, not locked (a run uses it
// on its own thread from start to end).

#include <cstdint>
#include <string>

#include "platform/temba/fixed_text.h"

namespace qv::app {

struct MailOutput {
    std::string WorkingDir;           // folder of the temporary files, with a closing "/"
    std::uint8_t RandNo = 0;          // the run's random tag, 11..99
    std::string FNAME;                // the HTML body's file name
    std::int32_t RECNO = 0;           // pages handed to the message (every page counts)
    temba::FixedString<50> RTFname;   // base name of the pages' RTF document
    temba::FixedString<200> RTFpath;  // the pages' RTF document
    std::int32_t RTFwidth = 0;
    std::int32_t RTFheight = 0;
};

// The one group of the process.
MailOutput& mailOutput();

}  // namespace qv::app

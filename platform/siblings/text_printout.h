#pragma once
// A text-mode printout as the text-printing library makes it: each band handed to it becomes
// lines of fixed-width characters, as many columns wide as the report asked (100, or 140 for
// the condensed bands), in the order the bands arrive.
//
// The band's width spans the columns and its height gives its lines at six lines to the inch
// (a band is at least as many lines as its texts need). A text starts at the column under its
// left edge, ends at the column under its right edge when it is right-aligned, or sits centred
// between the two; one that would run into the text before it on its line moves right behind
// it with a blank between, and what runs past the last column is cut. Texts whose tops lie
// less than half a line apart share a line; every line of a text that wraps or holds line
// breaks takes a line of its own. Lines keep no trailing blanks. A rule is a line of "-" as
// wide as the band before it. The text runs on without page breaks, as on continuous paper.

#include <string>
#include <vector>

#include "platform/runtime/report/report.h"

namespace qv::siblings {

class TextPrintout {
  public:
    void addBand(const report::BandTexts& band, int columns);
    void addRule();

    // The lines so far, UTF-8.
    const std::vector<std::string>& lines() const { return lines_; }
    // The text as a printer's plain-text file: CP1250 (a character it lacks becomes "?"), each
    // line ended by CR LF.
    std::string fileBytes() const;

  private:
    std::vector<std::string> lines_;
    int columns_ = 100;
};

}  // namespace qv::siblings

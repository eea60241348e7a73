#include <gtest/gtest.h>

#include <regex>

#include "platform/kit/html_writer.h"
#include "platform/kit/rtf_writer.h"
#include "tests/platform/kit/kit_test_util.h"

namespace qv::kit {
namespace {

using testing::readFile;
using testing::ScratchDir;
using testing::text;

const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);

std::vector<report::Page> threePages() {
    std::vector<report::Page> pages(3);
    pages[0].items.push_back(text(500, 500, 5000, 200, "Strona pierwsza: Łódź"));
    pages[1].items.push_back(text(500, 500, 5000, 200, "Strona druga"));
    pages[2].width = 11693;  // landscape
    pages[2].height = 8268;
    pages[2].items.push_back(text(500, 500, 5000, 200, "Strona trzecia"));
    return pages;
}

std::string unhex(const std::string& hex) {
    std::string bytes;
    std::string digits;
    for (char c : hex) {
        if (std::isxdigit(static_cast<unsigned char>(c))) {
            digits += c;
        }
    }
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// One \pict group of an RTF file, read with its own small parser.
struct RtfPicture {
    std::map<std::string, long> words;  // control words with their numbers
    std::string data;                   // the picture's bytes
    long sectionWidth = 0;              // size of the section the picture sits in, twips
    long sectionHeight = 0;
};

std::vector<RtfPicture> rtfPictures(const std::string& rtf, int& pageBreaks, int& depthAtEnd) {
    std::vector<RtfPicture> pictures;
    int depth = 0;
    int pictDepth = -1;
    std::string hex;
    long sectionWidth = 0;
    long sectionHeight = 0;
    pageBreaks = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        char c = rtf[i];
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (depth == pictDepth) {
                pictures.back().data = unhex(hex);
                pictDepth = -1;
            }
            --depth;
        } else if (c == '\\') {
            std::size_t start = ++i;
            while (i < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[i]))) {
                ++i;
            }
            std::string word = rtf.substr(start, i - start);
            std::size_t numberStart = i;
            while (i < rtf.size() &&
                   (std::isdigit(static_cast<unsigned char>(rtf[i])) || rtf[i] == '-')) {
                ++i;
            }
            long number = i > numberStart ? std::stol(rtf.substr(numberStart, i - numberStart)) : 0;
            if (i < rtf.size() && rtf[i] != ' ') {
                --i;
            }
            if (word == "pgwsxn") {
                sectionWidth = number;
            } else if (word == "pghsxn") {
                sectionHeight = number;
            }
            if (word == "pict") {
                pictures.emplace_back();
                pictures.back().sectionWidth = sectionWidth;
                pictures.back().sectionHeight = sectionHeight;
                pictDepth = depth;
                hex.clear();
            } else if (pictDepth == depth) {
                pictures.back().words[word] = number;
            }
            if ((word == "page" || word == "sect") && pictDepth < 0) {
                ++pageBreaks;
            }
        } else if (pictDepth == depth) {
            hex += c;
        }
    }
    depthAtEnd = depth;
    return pictures;
}

TEST(RtfWriter, OnePngPicturePerPageOnASheetOfItsSize) {
    ScratchDir dir;
    auto pages = threePages();
    auto file = dir / "strony.rtf";
    writeRtf(pagesOf(pages), file, 96);
    std::string rtf = readFile(file);
    ASSERT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    int breaks = 0;
    int depth = 0;
    auto pictures = rtfPictures(rtf, breaks, depth);
    EXPECT_EQ(depth, 0) << "braces balance";
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(breaks, 2);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const auto& picture = pictures[i];
        EXPECT_EQ(picture.words.count("pngblip"), 1u);
        ASSERT_GT(picture.data.size(), 24u);
        EXPECT_EQ(picture.data.substr(0, 8), kPngSignature) << "page " << i + 1;
        // The PNG's own size (IHDR) is the one the group announces.
        EXPECT_EQ(bigEndian(picture.data, 16),
                  static_cast<std::uint32_t>(picture.words.at("picw")));
        EXPECT_EQ(bigEndian(picture.data, 20),
                  static_cast<std::uint32_t>(picture.words.at("pich")));
        // Shown at the page's size in twips.
        EXPECT_EQ(picture.words.at("picwgoal"), std::lround(pages[i].width * 1.44));
        EXPECT_EQ(picture.words.at("pichgoal"), std::lround(pages[i].height * 1.44));
        // On a sheet of the page's own size, landscape too.
        EXPECT_EQ(picture.sectionWidth, picture.words.at("picwgoal")) << "page " << i + 1;
        EXPECT_EQ(picture.sectionHeight, picture.words.at("pichgoal")) << "page " << i + 1;
    }
    EXPECT_EQ(pictures[0].words.at("picw"), 794);
    EXPECT_EQ(pictures[2].words.at("picw"), 1123);
}

TEST(RtfWriter, NoPagesStillMakeAValidDocument) {
    ScratchDir dir;
    auto file = dir / "pusty.rtf";
    std::vector<report::Page> none;
    writeRtf(pagesOf(none), file);
    int breaks = 0;
    int depth = 0;
    EXPECT_TRUE(rtfPictures(readFile(file), breaks, depth).empty());
    EXPECT_EQ(depth, 0);
}

TEST(HtmlWriter, ListsEveryPageAsAPictureWrittenBesideIt) {
    ScratchDir dir;
    auto pages = threePages();
    auto file = dir / "vh42.html";
    auto pictures =
        writeHtml(pagesOf(pages), file, "42", HtmlOptions{"Faktura <VAT> & \"A\"", 0xFFFFFF}, 96);
    std::string html = readFile(file);
    ASSERT_EQ(pictures.size(), 3u);
    std::regex image(
        "<img src=\"([^\"]*)\" width=\"(\\d+)\" height=\"(\\d+)\" alt=\"Strona (\\d+)\"");
    std::vector<std::smatch> found;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), image);
         it != std::sregex_iterator(); ++it) {
        found.push_back(*it);
    }
    ASSERT_EQ(found.size(), 3u) << html;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(found[i][1].str(), "42" + std::to_string(i + 1) + ".png");
        EXPECT_EQ(found[i][4].str(), std::to_string(i + 1));
        EXPECT_EQ(pictures[i], dir / found[i][1].str());
        EXPECT_EQ(readFile(pictures[i]).substr(0, 8), kPngSignature);
    }
    EXPECT_EQ(found[0][2].str(), "794");
    EXPECT_EQ(found[2][2].str(), "1123") << "landscape page shown wide";
    EXPECT_NE(html.find("<title>Faktura &lt;VAT&gt; &amp; &quot;A&quot;</title>"),
              std::string::npos);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
}

TEST(HtmlWriter, BodyOfGivenPicturesKeepsTheirAddresses) {
    ScratchDir dir;
    auto file = dir / "body.html";
    writeHtmlOfPictures(
        file,
        {PagePicture{"cid:strona1@vh", 8268, 11693}, PagePicture{"cid:strona2@vh", 8268, 11693}},
        HtmlOptions{"Raport", 0xC0FFEE});
    std::string html = readFile(file);
    EXPECT_NE(html.find("src=\"cid:strona1@vh\""), std::string::npos);
    EXPECT_NE(html.find("src=\"cid:strona2@vh\""), std::string::npos);
    EXPECT_NE(html.find("background:#eeffc0"), std::string::npos) << "Windows colour is BBGGRR";
    EXPECT_EQ(htmlOfPictures({PagePicture{"cid:strona1@vh", 8268, 11693},
                              PagePicture{"cid:strona2@vh", 8268, 11693}},
                             HtmlOptions{"Raport", 0xC0FFEE}),
              html);
}

TEST(HtmlWriter, UnwritableFolderIsAnError) {
    ScratchDir dir;
    EXPECT_THROW(HtmlWriter(dir / "brak" / "x.html", "1"), std::runtime_error);
}

}  // namespace
}  // namespace qv::kit

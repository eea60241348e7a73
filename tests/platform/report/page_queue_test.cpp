// The page queue: pages survive the trip through the page file unchanged, texts are replaced
// inside finished pages, and copies are independent sets of pages.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/report/page_log.h"
#include "platform/runtime/report/page_queue.h"

namespace qv::report {
namespace {

// Pushes hand-built pages into a PageQueue and checks what comes back by index, through forEach or
// at a streaming sink. samplePage supplies nearly all of them: text, line, box and image items in
// a fixed order, which the tests rely on when they take items[0] as the caption and items[4] as
// the page number. Comparisons go through pageLog for a whole page and std::get for single fields.
// The remaining tests edit stored texts, copy, append and repeat queues, and push enough pages to
// reach past one write to the file.
Page samplePage(const std::string& caption, int number) {
    Page page;
    page.width = 11693;
    page.height = 8268;
    TextItem caption_item;
    caption_item.at = {100, 200, 3000, 250};
    caption_item.text = caption;
    caption_item.font = Font{"Courier New", 12.5, true, true, true, true, 0x0000FF};
    caption_item.align = Align::Right;
    caption_item.background = 0xE0E0E0;
    caption_item.wrap = true;
    caption_item.band = "DANENAGLOWKOWE";
    caption_item.control = "D0";
    TextItem number_item;
    // The negative x shows that a position keeps its sign when the page is serialized.
    number_item.at = {-50, 10500, 400, 200};
    number_item.text = std::to_string(number);
    number_item.band = "STOPKA";
    number_item.control = "REPORTPAGENUMBER";
    // The text stays empty here: the number of pages is known once all pages are queued, and
    // setControlText then fills it in by control name.
    TextItem of_pages;
    of_pages.at = {500, 10500, 400, 200};
    of_pages.band = "STOPKA";
    of_pages.control = "CPCSPGOFPGSTR";
    page.items = {caption_item,
                  LineItem{0, 10, 8000, 10, 20, 0x00FF00, "POZ", "LINE3"},
                  BoxItem{{1, 2, 3, 4}, 15, kNoColour, 0xC0C0C0, true, "PODSUM", "BOX1"},
                  ImageItem{{10, 20, 30, 40}, "/tmp/logo ąę.png", "NAGLOWEK", "IMAGE1"},
                  number_item,
                  of_pages};
    return page;
}

TEST(PageQueue, PagesComeBackFromThePageFileUnchanged) {
    PageQueue queue;
    queue.push(samplePage("ORYGINAŁ ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ\nline 2", 1));
    queue.push(Page{});
    ASSERT_EQ(queue.size(), 2u);

    const Page expected = samplePage("ORYGINAŁ ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ\nline 2", 1);
    // The page is held by value because the references taken from its items below must stay valid
    // until the end of the test.
    const Page back = queue.at(0);
    EXPECT_EQ(back.width, 11693);
    EXPECT_EQ(back.height, 8268);
    EXPECT_EQ(pageLog(back), pageLog(expected));
    // The fields are also checked one by one, so the result does not depend on what pageLog
    // chooses to print. std::get throws if the item came back as another kind.
    const auto& text = std::get<TextItem>(back.items[0]);
    EXPECT_EQ(text.at.height, 250);
    EXPECT_EQ(text.font.face, "Courier New");
    EXPECT_DOUBLE_EQ(text.font.points, 12.5);
    EXPECT_TRUE(text.font.bold && text.font.italic && text.font.underline && text.font.strikeout);
    EXPECT_EQ(text.font.colour, 0x0000FF);
    EXPECT_EQ(text.align, Align::Right);
    EXPECT_EQ(text.background, 0xE0E0E0);
    EXPECT_TRUE(text.wrap);
    const auto& line = std::get<LineItem>(back.items[1]);
    EXPECT_EQ(line.width, 20);
    EXPECT_EQ(line.colour, 0x00FF00);
    const auto& box = std::get<BoxItem>(back.items[2]);
    EXPECT_EQ(box.lineWidth, 15);
    EXPECT_EQ(box.colour, kNoColour);
    EXPECT_EQ(box.fill, 0xC0C0C0);
    EXPECT_TRUE(box.rounded);
    EXPECT_EQ(std::get<TextItem>(back.items[4]).at.x, -50);

    EXPECT_TRUE(queue.at(1).items.empty());
    // Indexes start at zero, so with two pages 2 is the first one past the end.
    EXPECT_THROW(queue.at(2), std::out_of_range);
}

TEST(PageQueue, DamagedPageIsAnErrorNotACrash) {
    const std::string bytes = serializePage(samplePage("x", 1));
    // The cuts leave nothing, a few bytes, half the page and all but the last byte. The last one
    // shows that even a single missing byte at the end is noticed instead of yielding a shortened
    // page.
    for (std::size_t cut : {std::size_t{0}, std::size_t{3}, bytes.size() / 2, bytes.size() - 1}) {
        EXPECT_THROW(deserializePage(std::string_view(bytes).substr(0, cut)), std::runtime_error)
            << cut;
    }
}

TEST(PageQueue, PageOfPagesTextIsWrittenIntoEveryFinishedPage) {
    PageQueue queue;
    for (int n = 1; n <= 3; ++n) {
        queue.push(samplePage("ORYGINAŁ", n));
    }
    // The control is found although the name is given with a leading question mark and in lower
    // case. The callback receives the page index and the page count, so each of the three pages
    // gets "3". The result counts the changed texts, one per page here.
    const std::size_t changed = queue.setControlText(
        "?cpcspgofpgstr", [](std::size_t, std::size_t count) { return std::to_string(count); });
    EXPECT_EQ(changed, 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NE(pageLog(queue.at(k)).find("STOPKA|CPCSPGOFPGSTR|3|500,10500"), std::string::npos);
    }
    // This overload changes a single page by its zero-based index, so 1 is the second page and the
    // first keeps its caption.
    EXPECT_EQ(queue.setControlText(1, "D0", "KOPIA"), 1u);
    EXPECT_NE(pageLog(queue.at(1)).find("|D0|KOPIA|"), std::string::npos);
    EXPECT_NE(pageLog(queue.at(0)).find("|D0|ORYGINAŁ|"), std::string::npos);
}

TEST(PageQueue, CopiesCarryTheirOwnCaptions) {
    PageQueue original;
    for (int n = 1; n <= 2; ++n) {
        original.push(samplePage("ORYGINAŁ", n));
    }
    PageQueue copy = original;  // the second queue of the caption prints
    // The caption is matched without trailing blanks, as the fixed-width slots hold it.
    EXPECT_EQ(copy.replaceText("ORYGINAŁ   ", "KOPIA"), 2u);
    EXPECT_EQ(copy.replaceText("NIEMA", "X"), 0u);

    // Appending puts the copy's pages after the original's: indexes 0 and 1 keep the old caption,
    // 2 and 3 carry the new one.
    PageQueue all = original;
    all.append(copy);
    ASSERT_EQ(all.size(), 4u);
    const char* expected[] = {"ORYGINAŁ", "ORYGINAŁ", "KOPIA", "KOPIA"};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(std::get<TextItem>(all.at(k).items[0]).text, expected[k]) << k;
    }
    // The original set is untouched by the copy's replacement.
    EXPECT_EQ(std::get<TextItem>(original.at(1).items[0]).text, "ORYGINAŁ");
}

TEST(PageQueue, RepeatMakesCollatedSets) {
    PageQueue queue;
    for (int n = 1; n <= 3; ++n) {
        queue.push(samplePage("KOPIA", n));
    }
    // The argument is the total number of sets, not the number to add: 1 leaves three pages as
    // they are, 2 makes six.
    queue.repeat(1);
    EXPECT_EQ(queue.size(), 3u);
    queue.repeat(2);
    ASSERT_EQ(queue.size(), 6u);
    std::string order;
    // The page number text shows the order: whole sets follow each other as 123123, not page by
    // page as 112233.
    queue.forEach(
        [&](std::size_t, const Page& page) { order += std::get<TextItem>(page.items[4]).text; });
    EXPECT_EQ(order, "123123");
    // A change to one repeated page leaves its twin in the other set alone.
    queue.replaceText(4, "2", "dwa");
    EXPECT_EQ(std::get<TextItem>(queue.at(1).items[4]).text, "2");
    EXPECT_EQ(std::get<TextItem>(queue.at(4).items[4]).text, "dwa");

    // Appending a queue to itself must take the page count from before the call: 6 pages become
    // 12, and the loop must not chase the pages it adds.
    queue.append(queue);
    EXPECT_EQ(queue.size(), 12u);
}

// Pages are written to the file in large pieces: those already written and those still
// waiting read back and change alike.
TEST(PageQueue, PagesWrittenOutAndStillWaitingReadBackAlike) {
    PageQueue queue;
    // The filler makes each page over 4000 bytes, so 600 pages come to about 2.4 MB, while the
    // number at the end keeps every caption distinct.
    const std::string filler(4000, 'x');
    const auto caption = [&](int k) { return filler + std::to_string(k); };
    for (int k = 0; k < 600; ++k) {  // about 2.4 MB of pages
        queue.push(samplePage(caption(k), k));
    }
    for (int k : {0, 1, 250, 300, 598, 599}) {
        EXPECT_EQ(std::get<TextItem>(queue.at(k).items[0]).text, caption(k)) << k;
    }
    // The new text is far shorter than the 4001 bytes it replaces, so the page changes its stored
    // size. Page 1 is read afterwards to show that its neighbour was not disturbed.
    EXPECT_EQ(queue.setControlText(0, "D0", "pierwsza"), 1u);
    EXPECT_EQ(queue.setControlText(599, "D0", "ostatnia"), 1u);
    EXPECT_EQ(std::get<TextItem>(queue.at(0).items[0]).text, "pierwsza");
    EXPECT_EQ(std::get<TextItem>(queue.at(599).items[0]).text, "ostatnia");
    EXPECT_EQ(std::get<TextItem>(queue.at(1).items[0]).text, caption(1));
    EXPECT_EQ(queue.size(), 600u);
}

TEST(PageQueue, EveryPageGoesToThePageFile) {
    PageQueue queue;
    const Page page = samplePage("ORYGINAŁ", 1);
    const std::uint64_t one = serializePage(page).size();
    for (int k = 0; k < 100; ++k) {
        queue.push(page);
    }
    // The size is exactly the sum of the serialized pages, which leaves no room for a header or
    // padding between them.
    EXPECT_EQ(queue.fileSize(), 100 * one);
}

// A streamed page reaches the sink whole, whether it was pushed to be moved or to be copied;
// a kept one also reads back alike, and a page the sink refuses is not counted.
TEST(PageQueue, StreamedPagesReachTheSinkWholeAndRefusedOnesDoNotCount) {
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "handed on");
        PageQueue queue;
        std::vector<std::string> logs;
        queue.streamTo(
            [&logs](Page&& page) {
                // The sink refuses an empty page by throwing, and the exception must pass through
                // push to the caller.
                if (page.items.empty()) {
                    throw std::invalid_argument("empty page");
                }
                logs.push_back(pageLog(page));
            },
            keep);
        // A named const page has to be copied, while the temporary pushed next can be moved from.
        // The item count checked below shows that the caller's page was left whole.
        const Page copied = samplePage("KOPIA", 1);
        queue.push(copied);
        queue.push(samplePage("ORYGINAŁ", 2));
        EXPECT_THROW(queue.push(Page{}), std::invalid_argument);

        ASSERT_EQ(queue.size(), 2u);
        ASSERT_EQ(logs.size(), 2u);
        EXPECT_EQ(logs[0], pageLog(copied));
        EXPECT_EQ(logs[1], pageLog(samplePage("ORYGINAŁ", 2)));
        EXPECT_EQ(copied.items.size(), samplePage("KOPIA", 1).items.size());
        if (keep) {
            EXPECT_EQ(pageLog(queue.at(0)), logs[0]);
            EXPECT_EQ(pageLog(queue.at(1)), logs[1]);
        } else {
            // Pages handed on without being kept still count in size(), but cannot be read back,
            // so at() throws even for a valid index.
            EXPECT_THROW(queue.at(0), std::logic_error);
        }
    }
}

}  // namespace
}  // namespace qv::report

// HTML texts of print forms laid out on the test device: one paragraph of
// about 20 pages with tags and entities through HTMLBOX, beside
// QTextDocument::setHtml laying the same text out at the same width in a
// fixed-pitch font (goal: within its time); both keep every character
// (the placed text against toPlainText). 40 pages take at most 2.2 times
// 20: the rest of the text is not measured again on every line.

#include "datamodel/layout/DMPrintManager.h"
#include "datamodel/layout/LayoutedPages.h"
#include "datamodel/model/DMSchemaContext.h"
#include "testkit/PrintFormWriter.h"
#include "testkit/model/FakeRenderingDevice.h"
#include "testkit/model/NodeTestTree.h"

#include "bench/support/WidgetApplication.h"

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QTextDocument>

#include <string>

namespace {

namespace pf = testkit::print;

constexpr int kWordsPerPage = 560;  // 74 lines of 50 characters, words of 6 and a blank

// One paragraph of the pages' words: plain words, bold and italic ones and
// entities.
std::string htmlText(int pages) {
    static const char* const words[] = {"Steuer", "<B>fett</B>", "Betrag", "K&ouml;ln", "&amp;", "<I>kursiv</I>",
                                        "Summe", "Jahr"};
    std::string text;
    for (int i = 0; i < pages * kWordsPerPage; ++i) text += std::string(i ? " " : "") + words[i % 8];
    return text;
}

// Characters that are no blank, after tags and entities.
long visible(const std::string& text) {
    long count = 0;
    for (char c : text)
        if (c != ' ') ++count;
    return count;
}
long expectedVisible(int pages) {
    // Steuer 6, fett 4, Betrag 6, Köln 4, & 1, kursiv 6, Summe 5, Jahr 4.
    static const int perWord[] = {6, 4, 6, 4, 1, 6, 5, 4};
    long count = 0;
    for (int i = 0; i < pages * kWordsPerPage; ++i) count += perWord[i % 8];
    return count;
}

void BM_HtmlBoxPages(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/html.frb";
    if (!pf::form({pf::htmlBox(pf::Box::literal(htmlText(pages), 5000, pf::kAutomatic)), pf::endOfDocument()})
             .writeFile(path)) {
        state.SkipWithError("form not written");
        return;
    }
    DMSchemaContext schema;
    nodetest::Composite root(schema);
    root.setIndex(Node::ID_ROOT);
    schema.m_root = &root;
    schema.getDataFile().m_newFile = false;
    testkit::FakeRenderingDevice device;
    PrintInterface::RunTimeVars vars;
    DMPrintManager manager;
    if (!manager.read(path, true)) {
        state.SkipWithError(manager.errorText().c_str());
        schema.m_root = nullptr;
        return;
    }
    long calls = 0;
    long lines = 0;
    for (auto _ : state) {
        const long before = device.calls;
        if (!manager.execute(false, schema, &device, &vars, true, 1, PrintInterface::LAST_PAGE)) {
            state.SkipWithError(manager.errorText().c_str());
            break;
        }
        calls += device.calls - before;
        state.PauseTiming();
        long placed = 0;
        long lineStarts = 0;
        LayoutedPages& laidOut = manager.layoutManager();
        for (int p = 0; p < laidOut.getPageCount(); ++p) {
            PageLayout::ItemIterator it = laidOut.getPage(p)->beginIteration();
            int lastTop = -1;
            while (const LayoutItem* item = laidOut.getPage(p)->getNextItem(it)) {
                placed += visible(item->asPrintable()->getItemText());
                if (item->getItemRect().top != lastTop) ++lineStarts;
                lastTop = item->getItemRect().top;
            }
        }
        lines = lineStarts;
        state.ResumeTiming();
        if (placed != expectedVisible(pages)) {
            state.SkipWithError("not every character was placed");
            break;
        }
    }
    schema.m_root = nullptr;
    state.counters["pages"] = manager.layoutManager().getPageCount();
    state.counters["device_calls_per_line"] =
        static_cast<double>(calls) / static_cast<double>(state.iterations()) / static_cast<double>(lines);
    state.SetComplexityN(pages);
}
BENCHMARK(BM_HtmlBoxPages)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_QTextDocumentHtml20Pages(benchmark::State& state) {
    bench::widgetApplication();
    QFont font("Monospace");
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(10);
    const QFontMetricsF metrics(font);
    const QString html = QString::fromLatin1(htmlText(20).c_str());
    for (auto _ : state) {
        QTextDocument document;
        document.setDefaultFont(font);
        document.setDocumentMargin(0);
        document.setTextWidth(metrics.horizontalAdvance(QString(50, 'x')) + 1);
        document.setHtml(html);
        document.documentLayout()->documentSize();
        const QString plain = document.toPlainText();
        const long kept = plain.size() - plain.count(' ') - plain.count(QChar::Nbsp);
        if (kept != expectedVisible(20)) {
            state.SkipWithError("not every character was kept");
            break;
        }
    }
}
BENCHMARK(BM_QTextDocumentHtml20Pages)->Unit(benchmark::kMillisecond);

}  // namespace

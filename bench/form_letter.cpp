// The form letter's placeholder pass beside one QRegularExpression pass that
// replaces the same placeholders from a prepared map. A 1 MB template holds
// 10,000 placeholders, 2 MB twice as many. Goals: the letter pass at most
// 2 times the regular expression's, and 2 MB at most 2.2 times 1 MB. Both
// sides take the template's bytes and give the letter's bytes; a run whose
// letter differs from the other side's is reported as an error.

#include "app/Core/DataManagement.h"
#include "app/Main/FormBrief.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"

#include <QHash>
#include <QRegularExpression>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

using N = testkit::SchemaNode;

// Placeholder i names field i % 20, so each name recurs 500 times per megabyte.
constexpr int kFields = 20;
constexpr int kPlaceholdersPerMB = 10000;

std::string fieldName(int i) { return "Feld" + std::to_string(i); }
std::string fieldValue(int i) { return "Wert Nummer " + std::to_string(i); }

// The letters' node with twenty text fields.
void loadContent() {
    static testkit::TempDir folder;
    // Runs once, however many benchmarks call loadContent; it aborts when either file cannot be
    // written, since no later pass could find its values.
    static const bool loaded = [] {
        std::vector<N> fields;
        for (int i = 0; i < kFields; ++i) fields.push_back(N::string(fieldName(i), "\"" + fieldValue(i) + "\""));
        testkit::SchemaBuilder schema;
        schema.root().add(N::record("System", {N::record("Program", {N::record("Formbriefe", fields)})}));
        const std::string file = folder.file("letters.ddb");
        if (!schema.write(file) || !testkit::convert::program({}).writeFile(folder.file("adjust.cnb"))) std::abort();
        cDataManagement::theInstance()->Init(file.c_str());
        return true;
    }();
    (void)loaded;
}

// About `megabytes` MB of RTF-like text with 10,000 placeholders per MB.
std::string makeTemplate(int megabytes) {
    // For 1 MB, size is 1,048,576 and there are 10,000 placeholders, so gap is 104 (integer
    // division); the text comes to 1,040,000 bytes.
    const std::size_t size = static_cast<std::size_t>(megabytes) << 20;
    const int placeholders = kPlaceholdersPerMB * megabytes;
    const std::size_t gap = size / placeholders;
    std::string text;
    // The text never exceeds size, so this single reservation avoids any regrowth.
    text.reserve(size + 64);
    for (int i = 0; i < placeholders; ++i) {
        const std::string placeholder = "[" + fieldName(i % kFields) + "]";
        // The filler pads each gap up to the placeholder: runs of backslashes before even
        // placeholders and of 'a' before odd ones. Names of 5 or 6 characters plus brackets leave
        // 97 or 96 filler bytes.
        text.append(gap - placeholder.size(), i % 2 ? 'a' : '\\');
        text += placeholder;
    }
    return text;
}

std::string letterPass(const std::string& templateText) {
    std::string text = templateText;
    // ReplaceDmExpressions changes the string in place, so it works on a copy of the template.
    cFormBrief("vorlage.rtf", "brief.rtf").ReplaceDmExpressions(text);
    return text;
}

std::string regexPass(const std::string& templateText, const QHash<QString, QString>& values) {
    // Captures everything between a bracket pair that contains no closing bracket; the static
    // compiles the pattern only once.
    static const QRegularExpression placeholder(QStringLiteral("\\[([^\\]]*)\\]"));
    const QString text = QString::fromLatin1(templateText.data(), static_cast<int>(templateText.size()));
    QString letter;
    letter.reserve(text.size());
    int copied = 0;
    QRegularExpressionMatchIterator matches = placeholder.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const auto value = values.constFind(match.captured(1));
        // An unknown name stays in the text, because copied does not move, and it goes out with
        // the next stretch that is copied.
        if (value == values.constEnd()) continue;
        letter += text.midRef(copied, match.capturedStart() - copied);
        letter += *value;
        copied = match.capturedEnd();
    }
    letter += text.midRef(copied);
    // The template is plain ASCII, so toLatin1 gives back the same bytes wherever nothing was
    // replaced.
    const QByteArray bytes = letter.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QHash<QString, QString> preparedValues() {
    QHash<QString, QString> values;
    for (int i = 0; i < kFields; ++i)
        values.insert(QString::fromStdString(fieldName(i)), QString::fromStdString(fieldValue(i)));
    return values;
}

void checkSameLetter(benchmark::State& state, const std::string& templateText, const std::string& letter) {
    // The second condition fails a letter that equals its template, so two passes that both
    // replaced nothing don't count as agreeing.
    if (letter != regexPass(templateText, preparedValues()) || letter == templateText)
        state.SkipWithError("the two sides wrote different letters");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * templateText.size()));
}

void BM_FormLetter(benchmark::State& state) {
    loadContent();
    const std::string templateText = makeTemplate(static_cast<int>(state.range(0)));
    std::string letter;
    for (auto _ : state) {
        letter = letterPass(templateText);
        benchmark::DoNotOptimize(letter.data());
    }
    checkSameLetter(state, templateText, letter);
}

void BM_RegularExpression(benchmark::State& state) {
    loadContent();
    const std::string templateText = makeTemplate(static_cast<int>(state.range(0)));
    const QHash<QString, QString> values = preparedValues();
    std::string letter;
    for (auto _ : state) {
        letter = regexPass(templateText, values);
        benchmark::DoNotOptimize(letter.data());
    }
    // The letter checked here comes from one untimed letter pass, not from the loop, and is
    // compared with a fresh regular-expression pass.
    checkSameLetter(state, templateText, letterPass(templateText));
}

// The argument is the template size in megabytes, so the 2 MB run shows how time grows with the
// text.
BENCHMARK(BM_FormLetter)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegularExpression)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

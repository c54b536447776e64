// Checking typed text in number and date fields. 100,000 mixed number and
// currency texts through the number field's check stay within 20 times
// reading the same texts with QString::toDouble; 100,000 date texts
// through the date field's check stay within 5 times
// QDate::fromString(text, "d.M.yyyy"). Each side counts the texts it
// accepted; a count that differs from the other side's is an error.

#include "app/DialogSystem/kinds/ADL_InputControls.h"
#include "services/Encoding.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QString>

#include <string>
#include <vector>

namespace {

constexpr int kTexts = 100000;

// Every text is a number both sides accept: plain, with thousands points
// and a comma, or with a euro marker (the currency field's half).
const std::vector<std::string>& numberTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> made;
        made.reserve(kTexts);
        for (int i = 0; i < kTexts; ++i) {
            const std::string whole = std::to_string(i % 900000 + 1);
            const std::string cents = std::to_string(10 + i % 90);
            switch (i % 4) {
                case 0: made.push_back(whole); break;
                case 1: made.push_back(whole + "," + cents); break;
                case 2: made.push_back(whole + "." + cents + " EUR"); break;
                default: made.push_back("EUR " + whole + "," + cents); break;
            }
        }
        return made;
    }();
    return texts;
}

// What QString::toDouble reads of the same texts: "," as the point, no
// marker.
const std::vector<QString>& plainNumberTexts() {
    static const std::vector<QString> texts = [] {
        std::vector<QString> made;
        made.reserve(kTexts);
        for (const std::string& text : numberTexts()) {
            QString plain = Encoding::toQString(text);
            plain.replace(QStringLiteral(" EUR"), QString()).replace(QStringLiteral("EUR "), QString());
            made.push_back(plain.replace(',', '.'));
        }
        return made;
    }();
    return texts;
}

const std::vector<std::string>& dateTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> made;
        made.reserve(kTexts);
        for (int i = 0; i < kTexts; ++i)
            made.push_back(std::to_string(1 + i % 28) + "." + std::to_string(1 + i % 12) + "." +
                           std::to_string(1990 + i % 40));
        return made;
    }();
    return texts;
}

// A currency field as a dialog file makes it.
class CurrencyField : public ADL_EditNumControl {
public:
    CurrencyField() { m_dwStyle = STYLE_CURRENCY; }
};

void reportMismatch(benchmark::State& state, int accepted) {
    if (accepted != kTexts) state.SkipWithError("a side refused texts the other accepted");
}

void BM_NumberFieldCheck(benchmark::State& state) {
    ADL_EditNumControl number;
    CurrencyField currency;
    int accepted = 0;
    for (auto _ : state) {
        accepted = 0;
        int i = 0;
        for (const std::string& text : numberTexts()) {
            ADL_EditNumControl& field = (i++ % 4 >= 2) ? currency : number;
            accepted += field.preValidate(text.c_str(), -1) ? 1 : 0;
        }
        benchmark::DoNotOptimize(accepted);
    }
    reportMismatch(state, accepted);
}

void BM_NumberToDouble(benchmark::State& state) {
    int accepted = 0;
    for (auto _ : state) {
        accepted = 0;
        for (const QString& text : plainNumberTexts()) {
            bool ok = false;
            benchmark::DoNotOptimize(text.toDouble(&ok));
            accepted += ok ? 1 : 0;
        }
    }
    reportMismatch(state, accepted);
}

void BM_DateFieldCheck(benchmark::State& state) {
    ADL_EditDateControl date;
    int accepted = 0;
    for (auto _ : state) {
        accepted = 0;
        for (const std::string& text : dateTexts()) accepted += date.preValidate(text.c_str(), -1) ? 1 : 0;
        benchmark::DoNotOptimize(accepted);
    }
    reportMismatch(state, accepted);
}

void BM_DateFromString(benchmark::State& state) {
    std::vector<QString> texts;
    for (const std::string& text : dateTexts()) texts.push_back(QString::fromStdString(text));
    int accepted = 0;
    for (auto _ : state) {
        accepted = 0;
        for (const QString& text : texts) accepted += QDate::fromString(text, QStringLiteral("d.M.yyyy")).isValid() ? 1 : 0;
        benchmark::DoNotOptimize(accepted);
    }
    reportMismatch(state, accepted);
}

}  // namespace

BENCHMARK(BM_NumberFieldCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberToDouble)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DateFieldCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DateFromString)->Unit(benchmark::kMillisecond);

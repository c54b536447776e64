// Reads through the settings cache: every read goes down to the layered
// settings again, so options changed elsewhere show at once. That must stay
// in the range of a plain settings library reading one ini file: the peer is
// QSettings in ini format on the installation's global ini, which holds the
// same values as the four layers give.

#include "app/Core/Configuration.h"
#include "base/ApplicationInfo.h"
#include "base/WzqWinIni.h"
#include "testkit/TempDir.h"

#include <benchmark/benchmark.h>

#include <QSettings>
#include <QString>

#include <array>
#include <cstdlib>
#include <string>

namespace {

constexpr int kKeys = 20;

// Even keys are numbers, odd keys texts.
std::string keyName(int i) { return "key" + std::to_string(i); }
std::string keyValue(int i) { return i % 2 == 0 ? std::to_string(100 + i) : "Wert " + std::to_string(i); }

// Twenty keys of one section spread over the four layers: each layer above
// the global ini repeats a share of them with the same value, so the
// layered answer and the global ini's answer agree.
class Installation {
public:
    Installation() {
        std::string global, userGlobal, mode, userMode;
        for (int i = 0; i < kKeys; ++i) {
            const std::string line = keyName(i) + "=" + keyValue(i) + "\n";
            global += line;
            if (i % 4 == 1) userGlobal += line;
            if (i % 4 == 2) mode += line;
            if (i % 4 == 3) userMode += line;
        }
        m_folder.write("JVXKonf.ini",
                       "[Settings]\nUserSettings=User\nHomeDataDir=Home/\n[Modus]\nnormal=normal.ini\n[View]\n" + global);
        m_folder.write("User/JVXKonf.user.ini", "[View]\n" + userGlobal);
        m_folder.write("normal.ini", "[View]\n" + mode);
        m_folder.write("User/normal.user.ini", "[View]\n" + userMode);
        cApplicationInfo::theInstance().setAppDir(m_folder.path());
        cWzqWinIni& settings = cWzqWinIni::theInstance();
        if (!settings.setGlobalIniName("JVXKonf.ini")) std::abort();
        settings.setModus("normal");
    }
    std::string globalIni() const { return m_folder.file("JVXKonf.ini"); }

private:
    testkit::TempDir m_folder;
};

const Installation& installation() {
    static Installation instance;
    return instance;
}

struct Keys {
    std::array<std::string, kKeys> names;
    std::array<QString, kKeys> qtNames;
    Keys() {
        for (int i = 0; i < kKeys; ++i) {
            names[i] = keyName(i);
            qtNames[i] = QString::fromStdString("View/" + keyName(i));
        }
    }
};

const Keys& keys() {
    static Keys instance;
    return instance;
}

// What both sides must answer: the sum of the numbers and the lengths of
// the texts of one round over the keys.
long long expectedRoundSum() {
    long long sum = 0;
    for (int i = 0; i < kKeys; ++i) sum += i % 2 == 0 ? std::stoll(keyValue(i)) : static_cast<long long>(keyValue(i).size());
    return sum;
}

void checkSum(benchmark::State& state, long long sum) {
    const long long rounds = static_cast<long long>(state.iterations()) / kKeys;
    if (static_cast<long long>(state.iterations()) % kKeys == 0 && sum != rounds * expectedRoundSum())
        state.SkipWithError("the values read are not the installation's");
    state.SetItemsProcessed(state.iterations());
}

void BM_ConfigurationGetIntAndString(benchmark::State& state) {
    installation();
    const Keys& k = keys();
    cConfiguration& config = *cConfiguration::theInstance();
    long long sum = 0;
    int i = 0;
    for (auto _ : state) {
        const char* key = k.names[i].c_str();
        if (i % 2 == 0)
            sum += config.GetInt("View", key, 0);
        else
            sum += static_cast<long long>(config.GetString("View", key, "").size());
        i = i + 1 == kKeys ? 0 : i + 1;
    }
    checkSum(state, sum);
}
BENCHMARK(BM_ConfigurationGetIntAndString)->Iterations(1000000);

void BM_QSettingsValue(benchmark::State& state) {
    const Keys& k = keys();
    const QSettings settings(QString::fromStdString(installation().globalIni()), QSettings::IniFormat);
    long long sum = 0;
    int i = 0;
    for (auto _ : state) {
        const QVariant value = settings.value(k.qtNames[i]);
        if (i % 2 == 0)
            sum += value.toInt();
        else
            sum += value.toString().size();
        i = i + 1 == kKeys ? 0 : i + 1;
    }
    checkSum(state, sum);
}
BENCHMARK(BM_QSettingsValue)->Iterations(1000000);

}  // namespace

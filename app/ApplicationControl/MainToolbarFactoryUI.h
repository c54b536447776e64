#pragma once
// The main window's toolbar. The program has no main toolbar yet; what the
// main window asks of it already is how many history steps an id of the
// history popups stands for.

class MainToolbarFactoryUI {
public:
    static MainToolbarFactoryUI* theInstance();

    MainToolbarFactoryUI();
    virtual ~MainToolbarFactoryUI();

    MainToolbarFactoryUI(const MainToolbarFactoryUI&) = delete;
    MainToolbarFactoryUI& operator=(const MainToolbarFactoryUI&) = delete;

    // The id minus 26450 (26400) when that lies in 0..50, else -1.
    int getHistoryBackIndex(int id) const;
    int getHistoryForwardIndex(int id) const;
};

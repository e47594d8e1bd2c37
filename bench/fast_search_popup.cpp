// The type-ahead popup filtering and showing the candidates of a one-letter query, beside a
// QListView over a QSortFilterProxyModel that filters the same strings by their beginning.
#include "OrbelGUI/mainwindow/WinFastSearchPopup.h"

#include "QtApplication.h"

#include <QListView>
#include <QSortFilterProxyModel>
#include <QStringListModel>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// 10^4 place names; a fifth of them begin with "b".
std::vector<std::string> candidates(int count)
{
    static const char* stems[] = { "Berg", "Dorf", "Haus", "Tal", "Au" };
    std::vector<std::string> names;
    names.reserve(count);
    for (int i = 0; i < count; ++i)
        names.push_back(std::string(stems[i % 5]) + "heim " + std::to_string(i));
    return names;
}

void popupOneLetter(benchmark::State& state)
{
    benchApplication("offscreen");
    const std::vector<std::string> names = candidates(static_cast<int>(state.range(0)));
    WinFastSearchPopup popup;
    for (auto _ : state) {
        popup.setSearchText(QStringLiteral("b"));
        popup.clearEntries();
        for (size_t i = 0; i < names.size(); ++i)
            popup.addEntry(static_cast<int>(i), names[i].c_str(), 0);
        popup.resize(400, 300);
        popup.show();
        popup.fitToEntries();
        QApplication::processEvents();
        benchmark::DoNotOptimize(popup.selectedData());
    }
    state.counters["listed"] = static_cast<double>(popup.entries().size());
}

void listViewOneLetter(benchmark::State& state)
{
    benchApplication("offscreen");
    const std::vector<std::string> names = candidates(static_cast<int>(state.range(0)));
    QStringListModel model;
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    QListView view;
    view.setModel(&proxy);
    for (auto _ : state) {
        QStringList list;
        list.reserve(static_cast<int>(names.size()));
        for (const std::string& name : names)
            list.append(QString::fromLatin1(name.c_str()));
        model.setStringList(list);
        proxy.setFilterRegularExpression(QStringLiteral("^b"));
        view.resize(400, 300);
        view.show();
        view.setCurrentIndex(proxy.index(0, 0));
        QApplication::processEvents();
        benchmark::DoNotOptimize(proxy.rowCount());
    }
    state.counters["listed"] = static_cast<double>(proxy.rowCount());
}

} // namespace

BENCHMARK(popupOneLetter)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(listViewOneLetter)->Arg(10000)->Unit(benchmark::kMillisecond);

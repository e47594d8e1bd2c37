// The type-ahead popup filtering and showing the candidates of a one-letter query, beside a
// QListView over a QSortFilterProxyModel that filters the same strings by their beginning.
// "ratio" is the popup's time over the list view's, both run in turn in each iteration; "same" is 1
// when the popup lists the candidates the list view shows, in the same order (read by walking the
// popup's current entry down the list, as the arrow keys do).
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 14, medians of three repetitions, ratioToListView): popup
// 12.2 ms, list view 17.1 ms, ratio 0.72 (with a label for every entry, earlier: popup 1.37 s, ratio
// 67).
#include "OrbelGUI/mainwindow/WinFastSearchPopup.h"

#include "QtApplication.h"

#include <QListView>
#include <QSortFilterProxyModel>
#include <QStringListModel>

#include <benchmark/benchmark.h>

#include <chrono>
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

void fillPopup(WinFastSearchPopup& popup, const std::vector<std::string>& names)
{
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

// The list view of the reference with its model and filter.
struct FilteredList {
    QStringListModel model;
    QSortFilterProxyModel proxy;
    QListView view;

    FilteredList()
    {
        proxy.setSourceModel(&model);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        view.setModel(&proxy);
    }
    void fill(const std::vector<std::string>& names)
    {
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
};

// The popup's entries from the first down, compared with the list view's rows.
bool sameCandidates(WinFastSearchPopup& popup, const QSortFilterProxyModel& proxy)
{
    const int n = static_cast<int>(popup.entries().size());
    if (n != proxy.rowCount())
        return false;
    popup.fitToEntries();
    for (int i = 0; i < n; ++i) {
        if (popup.getCurrentIndex() != i || popup.selectedText() != proxy.index(i, 0).data().toString())
            return false;
        popup.selectNext();
    }
    return true;
}

void popupOneLetter(benchmark::State& state)
{
    benchApplication("offscreen");
    const std::vector<std::string> names = candidates(static_cast<int>(state.range(0)));
    WinFastSearchPopup popup;
    for (auto _ : state)
        fillPopup(popup, names);
    state.counters["listed"] = static_cast<double>(popup.entries().size());
}

void listViewOneLetter(benchmark::State& state)
{
    benchApplication("offscreen");
    const std::vector<std::string> names = candidates(static_cast<int>(state.range(0)));
    FilteredList list;
    for (auto _ : state)
        list.fill(names);
    state.counters["listed"] = static_cast<double>(list.proxy.rowCount());
}

void ratioToListView(benchmark::State& state)
{
    benchApplication("offscreen");
    const std::vector<std::string> names = candidates(static_cast<int>(state.range(0)));
    WinFastSearchPopup popup;
    FilteredList list;
    double ours = 0, reference = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        fillPopup(popup, names);
        const auto middle = std::chrono::steady_clock::now();
        list.fill(names);
        const auto end = std::chrono::steady_clock::now();
        ours += std::chrono::duration<double>(middle - start).count();
        reference += std::chrono::duration<double>(end - middle).count();
    }
    state.counters["popup_ms"] = ours * 1000 / static_cast<double>(state.iterations());
    state.counters["list_view_ms"] = reference * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = ours / reference;
    const bool same = sameCandidates(popup, list.proxy);
    state.counters["same"] = same ? 1 : 0;
    benchAgree(state, same, "the popup's candidates are not the list view's");
}

} // namespace

BENCHMARK(popupOneLetter)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(listViewOneLetter)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ratioToListView)->Arg(10000)->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv);
}

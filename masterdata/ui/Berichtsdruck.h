#pragma once
#include "core/report/ReportPrinter.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

class QWidget;

namespace domv {

// A printout of a master-data window through the shared report chooser
// (QRDPrWasDlg) for the print type, with the window's data bound by binder.
// Without the shared chooser a chooser of its own is made on the report database.
void berichtWaehlen(const QString& typ, const report::ReportBinder& binder, QWidget* parent);

// What the windows call; tests replace it to catch the print type and the data.
using BerichtDrucken = std::function<void(const QString& typ, const report::ReportBinder& binder)>;

// The data sheets of the house (art 1, prefix "THStammDlg") or unit (art 2,
// "TEStammDlg") chosen in "TPrWas3Dlg" of the window registry: per sheet row the
// number of its chosen layout (0: not checked), and whether to preview.
struct Blattwahl {
    std::array<int, 4> nummern{};
    bool vorschau = false;
};
// nullopt when cancelled or when the choice is not available.
std::optional<Blattwahl> blaetterWaehlen(const QString& praefix, int art);
using BlaetterWaehlen = std::function<std::optional<Blattwahl>(const QString& praefix, int art)>;
// Prints, or previews, the layout numbered nr of the report database with the binder.
void berichtNummerAusgeben(int nr, const report::ReportBinder& binder, bool vorschau, QWidget* parent);
using BlattDrucken = std::function<void(int nr, const QString& typ, const report::ReportBinder& binder, bool vorschau)>;

}

#include "accounting/ui/TBuchenDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_2.h"

#include <QLabel>
#include <QVariantMap>

namespace domv {

const QString TBuchenDlg::kOnlineLernen = QStringLiteral("OnlineLernen");

void TBuchenDlg::LernNeuBitBtnClick()
{
    if (Z.KontoSoll == BuchenZustand::kKeinKonto || Z.KontoHaben == BuchenZustand::kKeinKonto) {
        MsgDlg(QStringLiteral("Bitte ordnen Sie diesem Umsatz zuerst eine Kontonummer zu."), MsgKind::Information);
        return;
    }
    // The line handed over, else the current line of the statement list (the one the dialog shows).
    int nr = Z.OnlineUmsatzNr;
    const Dataset& zeilen = m_dm2.MT940IBDataSet;
    if (nr < 0 && zeilen.isOpen() && zeilen.currentRow() >= 0 && zeilen.currentRow() < zeilen.recordCount())
        nr = zeilen.value(QStringLiteral("NR")).toInt();
    if (nr < 0) {
        MsgDlg(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."), MsgKind::Information);
        return;
    }
    // The counter account as the dialog shows it: in "Doppelte Buchführung" the
    // credit side unless that is the bank; in "Bank buchen" the side that is not
    // the bank (the entry field holds it whichever side it went to).
    bool haben;
    QLabel* bez;
    if (Z.Ansicht == 1) {
        haben = Z.KlasseHaben != 20;
        bez = haben ? m_ktoHBez : m_ktoSBez;
    } else {
        haben = Z.KlasseSoll == 20;
        bez = m_ktoSBez;
    }
    const int knr = haben ? Z.KontoHaben : Z.KontoSoll;
    QVariantMap f{{QStringLiteral("NR"), nr},
                  {QStringLiteral("ONR"), Z.AktHausNr},
                  {QStringLiteral("KNR"), knr},
                  {QStringLiteral("KNRSTR"), TVarsRoutines::KNRToStr(knr)},
                  {QStringLiteral("KBEZ"), bez->text().trimmed()}};
    const bool gelernt = WindowRegistry::instance().open(kOnlineLernen, f, QStringLiteral("Lernen"));
    Z.OnlineLernen = !gelernt;
}

void TBuchenDlg::LernEdBitBtnClick()
{
    QVariantMap f;
    WindowRegistry::instance().open(QStringLiteral("TOnlLernListDlg"), f, QStringLiteral("Lerndatei bearbeiten"));
}

}

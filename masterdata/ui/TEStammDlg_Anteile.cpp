// The "Anteile" pages of the unit dialog: the shares of the account shown with
// the house totals, and the meter keys whose shares come from the readings.
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "masterdata/Anteile.h"
#include "masterdata/Zaehlerstaende.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TEStammDlg.h"
#include "masterdata/ui/TTip1Form.h"
#include "masterdata/ui/TZaehlerEditDlg.h"

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

namespace {

// Builds the frame shared by the share grid and the meter grid, so both keep the same six columns
// and one fill loop can serve them. The rest of the code addresses cells by fixed position: 0
// holds the key number, 2 the account's own share, 3 the house total. Reordering the headers means
// changing those indexes too.
QTableWidget* anteilRaster(QWidget* parent, const QString& name, bool zaehler)
{
    auto* g = new QTableWidget(0, 6, parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Schlüssel"), QStringLiteral("Einheit"), QStringLiteral("Haus"),
                                  QStringLiteral("Einh."), zaehler ? QStringLiteral("Zähler") : QStringLiteral("Vert.")});
    g->verticalHeader()->hide();
    g->setFont(QFont(QStringLiteral("Courier New")));
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // The share grid starts editing on every trigger, but only cells that antZelle marked editable
    // react. The meter grid refuses editing altogether, because its shares are calculated from
    // readings.
    g->setEditTriggers(zaehler ? QAbstractItemView::NoEditTriggers
                               : QAbstractItemView::AllEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The flags replace Qt's defaults, under which a table item is editable. Without this call the
// user could type into key names and totals as well.
QTableWidgetItem* antZelle(const QString& text, bool editierbar, bool rechts)
{
    auto* i = new QTableWidgetItem(text);
    i->setFlags(editierbar ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::ItemIsEnabled);
    i->setTextAlignment((rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (editierbar)
        i->setBackground(Qt::white);
    return i;
}

}

// Index 0 stands for the tenant and 1 for the owner in both grid arrays. The notebook of the side
// must already exist when this runs, because it is the sender of the last connection made here.
QWidget* TEStammDlg::anteileSeite(bool bewohner, QWidget* parent)
{
    const int s = bewohner ? 0 : 1;
    auto* seite = new QWidget(parent);
    seite->setObjectName(bewohner ? QStringLiteral("TabSheetBewAnteile") : QStringLiteral("TabSheetEigAnteile"));
    auto* l = new QVBoxLayout(seite);
    l->addWidget(new QLabel(bewohner ? QStringLiteral("Liste oben:  Anteile  in die Spalte \"Wohnung\" eingeben. Liste unten: Schalter \"Zählerstände\" klicken.")
                                     : QStringLiteral("Liste oben:  Anteile in die Spalte \"Wohnung\" eingeben. Liste unten: Schalter \"Zählerstände\" klicken."),
                            seite));
    m_antGrid[s] = anteilRaster(seite, bewohner ? QStringLiteral("BAnteileStringGrid") : QStringLiteral("EAnteileStringGrid"), false);
    m_festGrid[s] = anteilRaster(seite, bewohner ? QStringLiteral("BFestAntStringGrid") : QStringLiteral("EFestAntStringGrid"), true);
    l->addWidget(m_antGrid[s], 3);
    l->addWidget(m_festGrid[s], 2);
    auto* info = new QPushButton(bewohner ? QStringLiteral("Info Schlüssel hinzufügen") : QStringLiteral("&Info: Schlüssel hinzufügen"), seite);
    info->setObjectName(bewohner ? QStringLiteral("InfSchlBtn") : QStringLiteral("EInfSchlBtn"));
    l->addWidget(info, 0, Qt::AlignLeft);
    connect(info, &QPushButton::clicked, this, [this] { InfSchlBtnClick(); });
    // itemChanged also fires when code sets a text. The m_antLaden flag keeps loading and the
    // corrections in AnteilZeileBuchen from being booked as user input, and the column test leaves
    // only the share cell.
    connect(m_antGrid[s], &QTableWidget::itemChanged, this, [this, bewohner](QTableWidgetItem* item) {
        if (m_antLaden || item->column() != 2)
            return;
        Fensterteile::ausfuehren(this, [this, bewohner, item] {
            // The focus test covers the cell editor, which is a child widget of the grid. If the
            // user has left the grid for another control, the current cell is not moved.
            QTableWidget* g = m_antGrid[bewohner ? 0 : 1];
            const int zeile = item->row();
            if (!AnteilZeileBuchen(bewohner, zeile))
                return;
            // Enter goes on to the next key.
            if ((g->hasFocus() || g->isAncestorOf(QApplication::focusWidget())) && zeile + 1 < g->rowCount())
                g->setCurrentCell(zeile + 1, 2);
        });
    });
    connect(m_festGrid[s], &QTableWidget::cellDoubleClicked, this, Fensterteile::geschuetzt(this, [this, bewohner] {
                QTableWidget* g = m_festGrid[bewohner ? 0 : 1];
                const QTableWidgetItem* z = g->currentRow() >= 0 ? g->item(g->currentRow(), 5) : nullptr;
                // For the owner a double click leads to the meter dialog in every case. For the
                // tenant it does so only when the row lists meters in column 5; a row without
                // them, or no current row, goes to the persons button instead.
                if (!bewohner || (z && !z->text().isEmpty()))
                    ZaehlerBtnClick(bewohner);
                else
                    m_personenBtn->click();
            }));
    // Showing the page puts the cursor on the first share, ready for typing. An empty grid has no
    // such cell and is skipped.
    QTabWidget* notebook = bewohner ? m_bewNotebook : m_eigNotebook;
    connect(notebook, &QTabWidget::currentChanged, this, [this, notebook, seite, s] {
        if (notebook->currentWidget() == seite && m_antGrid[s]->rowCount() > 0)
            m_antGrid[s]->setCurrentCell(0, 2);
    });
    return seite;
}

// Rebuilds both grids of one side from the database, for the account currently held in BewKonto or
// EigKonto.
void TEStammDlg::AnteileLaden(bool bewohner)
{
    const int s = bewohner ? 0 : 1;
    const int onr = Vars->AktONR;
    const int knr = bewohner ? BewKonto : EigKonto;
    m_antLaden = true;
    // Clears the flag on every way out, an exception included; left set, it would make the grid
    // ignore all later input. It resets to false and not to the earlier value, so guarded sections
    // must not be nested.
    struct Ende {
        bool& f;
        ~Ende() { f = false; }
    } ende{m_antLaden};
    for (bool zaehler : {false, true}) {
        QTableWidget* g = zaehler ? m_festGrid[s] : m_antGrid[s];
        const QList<int> nrn = Anteile::zeilen(Vars->Schluessel, bewohner, zaehler);
        g->clearContents();
        g->setRowCount(int(nrn.size()));
        for (int r = 0; r < nrn.size(); ++r) {
            // The key number is both the index into Vars->Schluessel and the text of column 0.
            // AnteilZeileBuchen and the meter functions read it back from that text with toInt, so
            // nrText has to stay parseable as a number.
            const int n = nrn.at(r);
            const TUmlageschluessel& k = Vars->Schluessel[size_t(n)];
            g->setItem(r, 0, antZelle(Anteile::nrText(n), false, false));
            g->setItem(r, 1, antZelle(k.Bezeichnung, false, false));
            g->setItem(r, 2, antZelle(Anteile::zahlText(Anteile::anteil(m_db, onr, knr, n)), !zaehler, true));
            g->setItem(r, 3, antZelle(Anteile::zahlText(Anteile::hausSumme(m_db, onr, n)), false, true));
            g->setItem(r, 4, antZelle(k.Einheit, false, false));
            g->setItem(r, 5, antZelle(zaehler ? Anteile::zaehlerListe(k.ZSumme) : Anteile::artText(k.Art), false, false));
        }
        g->resizeColumnsToContents();
    }
}

// True means that the caller may move on, not that something was stored: a row out of range, a row
// without items and an empty share cell also return true and leave the database alone.
bool TEStammDlg::AnteilZeileBuchen(bool bewohner, int zeile)
{
    QTableWidget* g = m_antGrid[bewohner ? 0 : 1];
    if (zeile < 0 || zeile >= g->rowCount() || !g->item(zeile, 0))
        return true;
    const int n = g->item(zeile, 0)->text().toInt();
    const int knr = bewohner ? BewKonto : EigKonto;
    const QString text = g->item(zeile, 2)->text().trimmed();
    if (text.isEmpty())
        return true;
    const std::optional<double> wert = Anteile::zahlLesen(text);
    // Must be set before the cells are written below, since each setText would otherwise trigger
    // itemChanged and book the row again.
    m_antLaden = true;
    struct Ende {
        bool& f;
        ~Ende() { f = false; }
    } ende{m_antLaden};
    // This tests whether a number could be read at all; an entered 0 is a valid share and is
    // stored.
    if (!wert) {
        // The old share stays; the row stays current for a correction.
        MsgDlg(Anteile::keineZahl(text), MsgKind::Error);
        g->item(zeile, 2)->setText(Anteile::zahlText(Anteile::anteil(m_db, Vars->AktONR, knr, n)));
        g->setCurrentCell(zeile, 2);
        return false;
    }
    // setzen hands back the new house total, so columns 2 and 3 can be refreshed without reloading
    // the grid.
    const double summe = Anteile::setzen(m_db, Vars->AktONR, knr, n, *wert);
    m_anteileGeaendert = true;
    g->item(zeile, 2)->setText(Anteile::zahlText(*wert));
    g->item(zeile, 3)->setText(Anteile::zahlText(summe));
    return true;
}

// Recalculates the shares of the meter keys from the stored readings, then reloads so that the
// grids show them. The keys are taken from the rows of the meter grid, so AnteileLaden must have
// filled it beforehand.
void TEStammDlg::zaehlerZeilenAktualisieren(bool bewohner)
{
    const int s = bewohner ? 0 : 1;
    const int knr = bewohner ? BewKonto : EigKonto;
    QList<int> nrn;
    QTableWidget* g = m_festGrid[s];
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 0))
            nrn << g->item(r, 0)->text().toInt();
    Zaehlerstaende::anteileBerechnen(m_db, Zaehlerstaende::lesen(m_db, Vars->AktONR, knr), nrn, Vars->Schluessel);
    AnteileLaden(bewohner);
}

void TEStammDlg::ZaehlerBtnClick(bool bewohner)
{
    const int s = bewohner ? 0 : 1;
    TZaehlerEditDlg dlg(m_db, this);
    dlg.NavigationSichtbar = m_navigation->isVisible() && !NeueEinheitModus;
    dlg.ErfassungsartSichtbar = !NeueEinheitModus;
    dlg.NeueEinheit = NeueEinheitModus;
    if (dlg.NavigationSichtbar) {
        // The meter dialog navigates by account number. For current parties the list holds unit
        // numbers, which are converted: unit 7 gives 100700 for the tenant and 200700 for the
        // owner. For former parties it already holds account numbers, passed on unchanged.
        for (int v : Navigationsliste)
            dlg.Navigationsliste << (FruehererBeteiligter ? v : (bewohner ? 100000 : 200000) + v * 100);
    }
    dlg.Einheit = Einheit;
    const QString ebez = Fensterteile::feld(m_wohnung, QStringLiteral("EBEZ"));
    if (bewohner) {
        dlg.NameText = QStringLiteral("Bewohner: ") + Fensterteile::feld(m_bewohner, QStringLiteral("BNAME")) + QStringLiteral(", ")
            + Fensterteile::feld(m_bewohner, QStringLiteral("BVNAME"));
        dlg.Titel = Fensterteile::feld(m_wohnung, QStringLiteral("ART")) + u' ' + QString::number(Einheit) + u' ' + ebez;
    } else {
        dlg.NameText = QStringLiteral("Eigentümer: ") + Fensterteile::feld(m_eigadr, QStringLiteral("ENAME")) + QStringLiteral(", ")
            + Fensterteile::feld(m_eigadr, QStringLiteral("EVNAME"));
        dlg.Titel = QStringLiteral("Wohnung ") + QString::number(Einheit) + u' ' + ebez;
    }
    // The list always gets 16 entries, with -1 for each position without a row: three meter keys
    // give three numbers followed by thirteen times -1.
    for (int r = 0; r < 16; ++r) {
        const QTableWidgetItem* z = r < m_festGrid[s]->rowCount() ? m_festGrid[s]->item(r, 0) : nullptr;
        dlg.ZaehlerSchluessel << (z ? z->text().toInt() : -1);
    }
    dlg.Konto = bewohner ? BewKonto : EigKonto;
    const bool ok = dlg.exec() == QDialog::Accepted;
    if (ok)
        zaehlerZeilenAktualisieren(bewohner);
    else
        AnteileLaden(bewohner);
    m_anteileGeaendert = true;
    // The readings are kept; "&Abbruch" goes back to here. A new unit's rows go
    // with its opener's rollback, so nothing of it is committed.
    if (!NeueEinheitModus) {
        // The commit covers everything pending in the transaction, not just the readings. It also
        // ends the existing savepoint, so the new one has to be taken afterwards, or "&Abbruch"
        // would have nothing to return to.
        m_db.commitRetaining();
        sicherungspunkt();
    }
}

void TEStammDlg::InfSchlBtnClick()
{
    TTip1Form tip(this);
    tip.exec();
}

}

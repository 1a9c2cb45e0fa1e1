/*
 * Shows the houses in an editable table and exports the selected rows as a text file, in one of
 * several forms chosen by m_modus. laden fills the table once, on the first show, and from then on
 * the cells are the only copy of the data: zeile turns a row back into a Hauszeile for the export,
 * so edits reach the file but not the database. The ID above the table is read from the ini file
 * at the start and written back by zurueck.
 */
#include "masterdata/ui/TZensusBestandDlg.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "masterdata/ui/Fensterteile.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace domv {

namespace {

// Section and key of the ID in the ini file. The constructor reads and zurueck writes with the
// same pair, so a change here loses sight of an ID already stored.
const QString kSektion = QStringLiteral("ZENSUS2011");
const QString kSchluessel = QStringLiteral("B_ID");

// The key columns choose from the keys of the row's house, read anew on every edit.
class SchluesselDelegate : public QStyledItemDelegate {
public:
    SchluesselDelegate(Database& db, int art, int onrSpalte, QObject* parent)
        : QStyledItemDelegate(parent), m_db(db), m_art(art), m_onrSpalte(onrSpalte)
    {
    }
    // Takes the house number from another column of the same row, so the choice always fits the
    // house being edited.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* box = new QComboBox(parent);
        const int onr = index.siblingAtColumn(m_onrSpalte).data().toInt();
        box->addItems(Zensus::schluesselAuswahl(m_db, onr, m_art));
        return box;
    }
    // findText gives -1 for a text that is not in the list, for example the empty cell of a fresh
    // row. max turns that into 0, so the editor opens on the first key, and closing it with
    // acceptance enters that key.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* box = static_cast<QComboBox*>(editor);
        box->setCurrentIndex(std::max(0, box->findText(index.data().toString())));
    }
    // Stores the text of the key and not its position, because zeile reads the cell text for the
    // export.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }

private:
    Database& m_db;
    int m_art;
    int m_onrSpalte;
};

}

TZensusBestandDlg::TZensusBestandDlg(Database& db, int modus, QWidget* parent)
    : QDialog(parent), m_db(db), m_modus(modus)
{
    setObjectName(QStringLiteral("TZensusBestandDlg"));
    setWindowTitle(QStringLiteral("Zensus 2011 - ") + Zensus::titel(modus));

    m_id = new QLineEdit(this);
    m_id->setObjectName(QStringLiteral("edID"));
    // Ten characters; blanks typed around them are trimmed at the export.
    m_id->setMaxLength(20);
    m_id->setMaximumWidth(m_id->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 16);
    auto* idZeile = new QHBoxLayout;
    auto* idLabel = new QLabel(QStringLiteral("Berichtspflichtigen-ID:"), this);
    idLabel->setBuddy(m_id);
    idZeile->addWidget(idLabel);
    idZeile->addWidget(m_id);
    idZeile->addStretch();

    auto* hinweis = new QLabel(
        QStringLiteral("Bitte geben Sie Ihre 10-stellige Berichtspflichtigen-ID ein. Prüfen Sie bei Gebäuden mit mehreren "
                       "Hausnummern die Felder der Hausnummern.\n"
                       "Wichtiger Hinweis: Die Werte, die Sie in den Spalten ändern, werden NICHT in den Daten von Domvira "
                       "gespeichert!\n"
                       "Die exportierte Datei wird vom Meldeprogramm der statistischen Ämter eingelesen.\n"
                       "Es werden nur die Objekte exportiert, die Sie markiert haben."),
        this);
    hinweis->setObjectName(QStringLiteral("lblHinweis"));
    hinweis->setWordWrap(true);

    m_grid = new QTableWidget(0, Spalten, this);
    m_grid->setObjectName(m_modus == Zensus::Erhebungsdaten ? QStringLiteral("cxGridZensusBestandTableView2")
                                                            : QStringLiteral("cxGridZensusBestandTableView1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Objekt"), QStringLiteral("PLZ"), QStringLiteral("Ort"), QStringLiteral("Straße"),
                                       QStringLiteral("H-Nr."), QStringLiteral("H-Nr. Bis"), QStringLiteral("H-Nr.-Zusatz"),
                                       QStringLiteral("H-Nr.-Zusatz Bis"), QStringLiteral("Art"), QStringLiteral("Fl. der Whg."),
                                       QStringLiteral("Anz. der Bewohner"), QStringLiteral("ENR")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setSortingEnabled(false);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_grid->verticalHeader()->hide();
    const bool erhebung = m_modus == Zensus::Erhebungsdaten;
    m_grid->setColumnHidden(Art, !erhebung);
    m_grid->setColumnHidden(Flaeche, !erhebung);
    m_grid->setColumnHidden(Personen, !erhebung);
    // Hidden in every mode but still filled, because zeile reads the number of units back from
    // this column.
    m_grid->setColumnHidden(ENR, true);
    if (erhebung) {
        // A view does not take ownership of its delegates, so the grid is passed as parent and
        // deletes them. The third argument tells the delegate which column holds the house number.
        m_grid->setItemDelegateForColumn(Flaeche, new SchluesselDelegate(m_db, 1, Objekt, m_grid));
        m_grid->setItemDelegateForColumn(Personen, new SchluesselDelegate(m_db, 2, Objekt, m_grid));
    }

    m_anzahl = new QLabel(this);
    m_anzahl->setObjectName(QStringLiteral("lblAnzahl"));

    auto* leiste = new QHBoxLayout;
    QPushButton* exportBtn = Fensterteile::barButton(leiste, this, QStringLiteral("ExportBtn"), QStringLiteral("&Export in das CSV-Format"),
                                                     QKeySequence(Qt::CTRL | Qt::Key_E));
    leiste->addStretch();
    QPushButton* zurueckBtn = Fensterteile::barButton(leiste, this, QStringLiteral("ZurueckBtn"), QStringLiteral("&Zurück"),
                                                      QKeySequence(Qt::CTRL | Qt::Key_Z));
    QPushButton* hilfe = Fensterteile::barButton(leiste, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    connect(exportBtn, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { exportieren(); }));
    connect(zurueckBtn, &QPushButton::clicked, this, [this] { zurueck(); });
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(522); });

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(idZeile);
    lay->addWidget(hinweis);
    lay->addWidget(m_grid, 1);
    lay->addWidget(m_anzahl);
    lay->addLayout(leiste);
    resize(erhebung ? 1000 : 860, 560);

    m_id->setText(IniFile(TVars::DomvIniFileName()).readString(kSektion, kSchluessel));
}

// Further show events do not load again, as that would throw away the edited cells.
void TZensusBestandDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_geladen)
        laden();
}

void TZensusBestandDlg::laden()
{
    // Set before the load, so a load that fails is not started again by the next show event.
    m_geladen = true;
    const QList<Zensus::Hauszeile> haeuser = Zensus::haeuserLaden(m_db);
    // Going through 0 rows removes all old cells before the new rows are created.
    m_grid->setRowCount(0);
    m_grid->setRowCount(int(haeuser.size()));
    for (int r = 0; r < haeuser.size(); ++r) {
        const Zensus::Hauszeile& h = haeuser.at(r);
        // The order has to match the column constants, because the index is used directly as the
        // column. The two empty texts are the key columns, which the user fills in.
        const QString werte[Spalten] = {QString::number(h.onr), h.plz, h.ort, h.strasse, h.hnr.nr, h.hnr.nrBis, h.hnr.zusatz,
                                        h.hnr.zusatzBis, QString::number(h.art), QString(), QString(), QString::number(h.einheiten)};
        for (int c = 0; c < Spalten; ++c) {
            auto* item = new QTableWidgetItem(werte[c]);
            // The house number must not change, since the key lists depend on it and the export
            // identifies the house by it.
            if (c == Objekt || c == Art || c == ENR)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_grid->setItem(r, c, item);
        }
    }
    m_grid->resizeColumnsToContents();
    m_anzahl->setText(QStringLiteral("Anzahl: %1").arg(haeuser.size()));
}

// The counterpart of laden. A missing cell gives an empty text, and a text that is no number gives
// 0 in the numeric fields.
Zensus::Hauszeile TZensusBestandDlg::zeile(int row) const
{
    auto text = [this, row](int c) {
        const QTableWidgetItem* i = m_grid->item(row, c);
        return i ? i->text() : QString();
    };
    Zensus::Hauszeile h;
    h.onr = text(Objekt).toInt();
    h.plz = text(PLZ);
    h.ort = text(Ort);
    h.strasse = text(Strasse);
    // The order here is number, suffix, number to, suffix to, unlike the table, where the second
    // number comes before the first suffix. Swapping the two middle values would put a suffix in
    // place of a house number.
    h.hnr = {text(HNr), text(Zusatz), text(HNrBis), text(ZusatzBis)};
    h.art = text(Art).toInt();
    h.flaeche = text(Flaeche);
    h.personen = text(Personen);
    h.einheiten = text(ENR).toInt();
    return h;
}

// Checks first and writes last: each failing step shows its message and returns false before a
// file is written or, in the last step, reports why writing failed. The dialog stays open either
// way, so another selection can be exported.
bool TZensusBestandDlg::exportieren()
{
    // Last selected first.
    const QModelIndexList gewaehlt = m_grid->selectionModel()->selectedRows();
    QList<Zensus::Hauszeile> zeilen;
    for (auto it = gewaehlt.crbegin(); it != gewaehlt.crend(); ++it)
        zeilen.append(zeile(it->row()));

    // Only this mode has the key columns visible, so only here can the user be asked to complete
    // them.
    if (m_modus == Zensus::Erhebungsdaten && !Zensus::schluesselVollstaendig(m_db, zeilen)) {
        MsgDlg(QString::fromUtf8(Zensus::kSchluesselFehlt), MsgKind::Warning);
        return false;
    }
    if (!Zensus::idGueltig(m_id->text())) {
        MsgDlg(QString::fromUtf8(Zensus::kIdFehlt), MsgKind::Warning);
        m_id->setFocus();
        return false;
    }
    // The lists get the trimmed ID, while the field keeps the text as typed.
    const QString id = m_id->text().trimmed();
    QStringList text;
    switch (m_modus) {
    case Zensus::Erhebungsdaten:
        text = Zensus::erhebungsdaten(m_db, id, zeilen);
        break;
    case Zensus::Eigentuemerliste:
        text = Zensus::eigentuemerliste(m_db, id, zeilen);
        break;
    // Every other mode gives the plain list, which is built from the rows alone without the
    // database.
    default:
        text = Zensus::bestandsliste(id, zeilen);
    }
    QString fehler;
    if (!Zensus::schreiben(m_modus, UserDatenPfad, text, &fehler)) {
        MsgDlg(fehler, MsgKind::Error);
        return false;
    }
    MsgDlg(Zensus::erfolgsText(m_modus, UserDatenPfad), MsgKind::Information);
    return true;
}

// The ID is stored here and not at the export, so closing the window in another way leaves the
// stored ID as it was.
void TZensusBestandDlg::zurueck()
{
    IniFile(TVars::DomvIniFileName()).writeString(kSektion, kSchluessel, m_id->text());
    accept();
}

}

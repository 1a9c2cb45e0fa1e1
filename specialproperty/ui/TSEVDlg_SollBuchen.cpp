// The sub-page "Sollstellungen buchen" of TSEVDlg's monthly processing: the
// open items of a bank code or bank account, posted one by one, as a batch,
// changed or deleted. The rules live in SEVSollBuchung; this page only shows them.
#include "core/report/ReportTexts.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/ui/Fensterteile.h"
#include "specialproperty/ui/TSEVDlg.h"
#include "specialproperty/ui/TSEVManSollDlg.h"
#include "specialproperty/ui/TSEVSammlerDlg.h"
#include "specialproperty/ui/TSEVSollBuchenDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

namespace {
const QString kSollBuBankFehler = QStringLiteral("Das eingestellte SEV-Bankkonto in den Vertragsdaten ist nicht dem Objekt zugeordnet. "
                                           "Bitte korrigieren Sie die Angaben in den Vertragsdaten!");
}

QWidget* TSEVDlg::sollBuSeite(QWidget* parent)
{
    m_sollBuchung = std::make_unique<SEVSollBuchung>(m_db, *Vars, *DM_2);
    auto* seite = new QWidget(parent);
    seite->setObjectName(QStringLiteral("cxTabSheet3"));
    m_sollBuArt = new QComboBox(seite);
    m_sollBuArt->setObjectName(QStringLiteral("SollBuBankArtCBox"));
    m_sollBuArt->addItems({QStringLiteral("BLZ"), QStringLiteral("Konto")});
    m_sollBuArt->setCurrentIndex(m_einstellungen.SOLLSTBLZ == 1 ? 1 : 0);
    m_sollBuBank = new QComboBox(seite);
    m_sollBuBank->setObjectName(QStringLiteral("SollBuBankCBox"));
    m_sollBuBank->setMinimumWidth(420);

    m_sollBuGrid = new QTableWidget(0, 6, seite);
    m_sollBuGrid->setObjectName(QStringLiteral("cxGridSEVSollBuch"));
    m_sollBuGrid->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Objekt"), QStringLiteral("Vertrag"),
                                             QStringLiteral("Text"), QStringLiteral("Betrag"), QStringLiteral("+/-")});
    m_sollBuGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sollBuGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_sollBuGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sollBuGrid->verticalHeader()->hide();
    m_sollBuGrid->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);

    m_sollBuDatumStatus = new QStackedWidget(seite);
    m_sollBuDatumStatus->setObjectName(QStringLiteral("NotebookSollBuDatumStatus"));
    auto* datumSeite = new QWidget(m_sollBuDatumStatus);
    m_sollBuDatum = Fensterteile::edit(datumSeite, QStringLiteral("SollBuDatumMaskEdit"));
    m_sollBuDatum->setInputMask(QStringLiteral("99.99.9999"));
    m_sollBuDatum->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    m_sollBuDatum->setFixedWidth(100);
    m_sollNeu = Fensterteile::knopf(datumSeite, QStringLiteral("NeueSollstellungBitBtn"), QStringLiteral("&Neu"));
    m_sollAendern = Fensterteile::knopf(datumSeite, QStringLiteral("SollstellungAendernBitBtn"), QStringLiteral("&Ändern"));
    m_sollDel = Fensterteile::knopf(datumSeite, QStringLiteral("SollDelBitBtn"), QStringLiteral("&Löschen"));
    m_sollDel->setToolTip(QStringLiteral("Sollstellung rückgängig machen"));
    auto* dl = new QHBoxLayout(datumSeite);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->addWidget(Fensterteile::label(datumSeite, QStringLiteral("Buchungsdatum: "), m_sollBuDatum));
    dl->addWidget(m_sollBuDatum);
    dl->addSpacing(24);
    dl->addWidget(new QLabel(QStringLiteral("Sollstellung:"), datumSeite));
    dl->addWidget(m_sollNeu);
    dl->addWidget(m_sollAendern);
    dl->addWidget(m_sollDel);
    dl->addStretch(1);
    auto* statusSeite = new QWidget(m_sollBuDatumStatus);
    m_sollBuStatus = new QLabel(statusSeite);
    m_sollBuStatus->setObjectName(QStringLiteral("LabelSollBuStatus"));
    m_sollBuFortschritt = new QProgressBar(statusSeite);
    m_sollBuFortschritt->setObjectName(QStringLiteral("ProgressBarSollBu"));
    auto* stl = new QVBoxLayout(statusSeite);
    stl->setContentsMargins(0, 0, 0, 0);
    stl->addWidget(m_sollBuStatus);
    stl->addWidget(m_sollBuFortschritt);
    m_sollBuDatumStatus->addWidget(datumSeite);
    m_sollBuDatumStatus->addWidget(statusSeite);

    m_sollBuStapel = Fensterteile::knopf(seite, QStringLiteral("SollBuStapelBitBtn"), QStringLiteral("S&tapel buchen"));
    m_sollBuStapel->setToolTip(QStringLiteral("Mehrere Sollstellungen auswählen und als Stapel buchen"));
    m_sollBuEinzeln = Fensterteile::knopf(seite, QStringLiteral("SollBuEinzelnBitBtn"), QStringLiteral("&Manuell buchen"));
    m_sollBuEinzeln->setToolTip(QStringLiteral("Einzeln buchen mit Änderungsmöglichkeit"));
    m_sollBuPrint = Fensterteile::knopf(seite, QStringLiteral("SollBuPrintBitBtn"), QStringLiteral("Liste &drucken"));
    m_sollBuAuszug = Fensterteile::knopf(seite, QStringLiteral("BitBtnKontoAuszugSo"), QStringLiteral("&Kontoauszug"));
    m_sollBuVertrag = Fensterteile::knopf(seite, QStringLiteral("BitBtnVertragSB"), QStringLiteral("&Vertragsdaten"));

    auto* wahl = new QHBoxLayout;
    wahl->addWidget(Fensterteile::label(seite, QStringLiteral("Anzeigen pro: "), m_sollBuArt));
    wahl->addWidget(m_sollBuArt);
    wahl->addWidget(m_sollBuBank, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(m_sollBuStapel);
    knoepfe->addWidget(m_sollBuEinzeln);
    knoepfe->addWidget(m_sollBuPrint);
    knoepfe->addWidget(m_sollBuAuszug);
    knoepfe->addWidget(m_sollBuVertrag);
    knoepfe->addStretch(1);
    auto* l = new QVBoxLayout(seite);
    l->addLayout(wahl);
    l->addWidget(new QLabel(QStringLiteral("Liste der Sollstellungen (OP):"), seite));
    l->addWidget(m_sollBuGrid, 1);
    l->addWidget(m_sollBuDatumStatus);
    l->addLayout(knoepfe);

    auto g = [this](auto f) { return Fensterteile::geschuetzt(this, f); };
    connect(m_sollBuArt, &QComboBox::currentIndexChanged, this, g([this] { SollBuBankArtCBoxChange(); }));
    connect(m_sollBuBank, &QComboBox::currentIndexChanged, this, g([this] { SollBuBankCBoxChange(); }));
    connect(m_sollBuStapel, &QPushButton::clicked, this, g([this] { SollBuStapelBitBtnClick(); }));
    connect(m_sollBuEinzeln, &QPushButton::clicked, this, g([this] { SollBuEinzelnBitBtnClick(); }));
    connect(m_sollAendern, &QPushButton::clicked, this, g([this] { SollstellungAendernBitBtnClick(); }));
    connect(m_sollBuGrid, &QTableWidget::doubleClicked, this, g([this] { SollstellungAendernBitBtnClick(); }));
    connect(m_sollDel, &QPushButton::clicked, this, g([this] { SollDelBitBtnClick(); }));
    connect(m_sollBuDatum, &QLineEdit::editingFinished, this, g([this] { SollBuDatumMaskEditExit(); }));
    connect(m_sollNeu, &QPushButton::clicked, this, g([this] { NeueSollstellungBitBtnClick(); }));
    connect(m_sollBuPrint, &QPushButton::clicked, this, g([this] { SollBuPrintBitBtnClick(); }));
    connect(m_sollBuAuszug, &QPushButton::clicked, this, g([this] { sollBuKontoauszug(m_sollBuZeilen, sollBuZeile()); }));
    connect(m_sollBuVertrag, &QPushButton::clicked, this, g([this] { sollBuVertragsdaten(m_sollBuZeilen, sollBuZeile()); }));
    return seite;
}

void TSEVDlg::SollBuBankenLaden()
{
    const bool bereit = m_bereit;
    m_bereit = false;
    m_sollBuBanken = m_sollBuchung->SollBuBankenLaden(m_sollBuArt->currentIndex() == 1);
    {
        const QSignalBlocker b(m_sollBuBank);
        m_sollBuBank->clear();
        if (m_sollBuBanken.isEmpty())
            m_sollBuBank->addItem(SEVSollBuchung::kMsgKeineSollstellungen);
        for (const SEVBankEintrag& e : m_sollBuBanken)
            m_sollBuBank->addItem(e.text);
        m_sollBuBank->setCurrentIndex(0);
    }
    m_bereit = bereit;
}

void TSEVDlg::SollBuListeLaden(int bnr)
{
    const int i = m_sollBuBank->currentIndex();
    if (m_sollBuBanken.isEmpty() || i < 0 || i >= m_sollBuBanken.size())
        m_sollBuZeilen.clear();
    else
        m_sollBuZeilen = m_sollBuchung->SollBuListeLaden(m_sollBuBanken[i].blz, m_sollBuBanken[i].bankNr);
    sollBuGridFuellen(m_sollBuGrid, m_sollBuZeilen, bnr);
}

void TSEVDlg::sollBuGridFuellen(QTableWidget* grid, const QList<SEVSollBuZeile>& zeilen, int bnr)
{
    grid->setRowCount(int(zeilen.size()));
    int ziel = 0;
    for (int r = 0; r < zeilen.size(); ++r) {
        const SEVSollBuZeile& z = zeilen[r];
        if (z.BNR == bnr)
            ziel = r;
        const QStringList zellen = {z.DATUM.toString(QStringLiteral("dd.MM.yyyy")), QString::number(z.ONR),
                                    z.istSammler() ? QString() : TU1_DM::SEVKontoBezeichnung(m_db, z.SEVKNR, z.ONR), z.TEXT,
                                    m_sollBuchung->betragText(z.BETRAG), z.VZ};
        for (int c = 0; c < zellen.size(); ++c) {
            auto* item = new QTableWidgetItem(zellen[c]);
            if (c == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
    grid->resizeColumnsToContents();
    grid->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    if (!zeilen.isEmpty())
        grid->selectRow(ziel);
}

int TSEVDlg::sollBuZeile() const
{
    const int r = m_sollBuGrid->currentRow();
    return r >= 0 && r < m_sollBuZeilen.size() ? r : 0;
}

// The row the list stands on after the current one leaves it: the next, or the previous at the end.
int TSEVDlg::sollBuNachbarBNR() const
{
    const int r = sollBuZeile();
    if (r + 1 < m_sollBuZeilen.size())
        return m_sollBuZeilen[r + 1].BNR;
    return r > 0 ? m_sollBuZeilen[r - 1].BNR : -1;
}

void TSEVDlg::sollBuSperren(bool gesperrt)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_sollBuArt, m_sollBuBank, m_sollBuGrid, m_sollBuStapel, m_sollBuEinzeln,
                                                      m_sollBuPrint, m_sollBuAuszug, m_sollBuVertrag, m_sollNeu, m_sollAendern,
                                                      m_sollDel})
        w->setEnabled(!gesperrt);
}

void TSEVDlg::sollBuKontoauszug(const QList<SEVSollBuZeile>& zeilen, int zeile)
{
    const SEVSollBuZeile z = zeilen.isEmpty() ? SEVSollBuZeile{} : zeilen.value(zeile);
    KontoauszugZeigen(z.ONR, z.istSammler() ? 0 : z.SEVKNR);
}

void TSEVDlg::sollBuVertragsdaten(const QList<SEVSollBuZeile>& zeilen, int zeile)
{
    const SEVSollBuZeile z = zeilen.isEmpty() ? SEVSollBuZeile{} : zeilen.value(zeile);
    VertragsdatenZeigen(z.istSammler() ? 0 : z.ONR, z.istSammler() ? 0 : z.SEVKNR);
}

bool TSEVDlg::sammlerZeigen(const SEVSollBuZeile& z, const QString& okText, bool hinweis)
{
    TSEVSammlerDlg dlg(m_daten->SEVSammlerIBQuery, this);
    dlg.LBNR = z.LBNR;
    dlg.setHinweisSichtbar(hinweis);
    dlg.setOKCaption(okText);
    sollBuSperren(true);
    const bool ok = dialogZeigen(dlg) == QDialog::Accepted;
    m_daten->SEVSammlerIBQuery.close();
    sollBuSperren(false);
    return ok;
}

bool TSEVDlg::SollstellungBuchen()
{
    if (m_sollBuZeilen.isEmpty())
        return false;
    const SEVSollBuZeile z = m_sollBuZeilen[sollBuZeile()];
    const QDate datum = QDate::fromString(m_sollBuDatum->text(), QStringLiteral("dd.MM.yyyy"));
    const int naechste = sollBuNachbarBNR();
    if (!sollBuZeileBuchen(z, datum))
        return false;
    SollBuListeLaden(naechste);
    return true;
}

bool TSEVDlg::sollBuZeileBuchen(const SEVSollBuZeile& z, const QDate& datum)
{
    if (z.istSammler()) {
        if (!sammlerZeigen(z, QStringLiteral("&Buchen"), false))
            return false;
        if (!m_sollBuchung->SammlerBuchen(z.LBNR, z.SEVBANKNR, datum)) {
            MsgDlg(kSollBuBankFehler, MsgKind::Error);
            return false;
        }
        return true;
    }
    TSEVSollBuchenDlg dlg(m_db, *m_sollBuchung, this);
    dlg.setBeschriftung(QStringLiteral("Sollstellung buchen"), QStringLiteral("&Buchen"), QStringLiteral("Buchen:"));
    dlg.BNR = z.BNR;
    dlg.Datum = datum;
    if (dialogZeigen(dlg) != QDialog::Accepted)
        return false;
    m_sollBuchung->SollstellungBuchen(z.BNR, dlg.eingabe());
    return true;
}

void TSEVDlg::SollBuEinzelnBitBtnClick()
{
    if (m_sollBuZeilen.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    SollstellungBuchen();
}

void TSEVDlg::SollBuStapelBitBtnClick()
{
    if (m_sollBuZeilen.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    if (MsgDlg(SEVSollBuchung::stapelFrage(int(m_sollBuZeilen.size())), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    const QDate datum = QDate::fromString(m_sollBuDatum->text(), QStringLiteral("dd.MM.yyyy"));
    sollBuStapelBuchen(m_sollBuZeilen, datum, {m_sollBuDatumStatus, m_sollBuFortschritt, m_sollBuStatus, [this](bool g) { sollBuSperren(g); }});
    SollBuListeLaden();
}

void TSEVDlg::sollBuStapelBuchen(const QList<SEVSollBuZeile>& zeilen, const QDate& datum, const StapelAnzeige& anzeige)
{
    anzeige.sperren(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    anzeige.datumStatus->setCurrentIndex(1);
    anzeige.fortschritt->setRange(0, int(zeilen.size()));
    anzeige.fortschritt->setValue(0);
    SEVStapelErgebnis erg;
    {
        // The page comes back even when the batch ends with an error.
        struct Zurueck {
            const StapelAnzeige& a;
            ~Zurueck()
            {
                QApplication::restoreOverrideCursor();
                a.datumStatus->setCurrentIndex(0);
                a.sperren(false);
            }
        } zurueck{anzeige};
        erg = m_sollBuchung->StapelBuchen(zeilen, datum, [&anzeige](int i, const QString& text) {
            anzeige.fortschritt->setValue(i + 1);
            anzeige.status->setText(text);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    }
    for (const QString& meldung : erg.abgelehnt)
        MsgDlg(meldung, MsgKind::Error);
    MsgDlg(SEVSollBuchung::stapelErgebnisText(erg.gebucht), MsgKind::Information);
    if (!erg.fehler.isEmpty())
        MsgDlg(erg.fehler, MsgKind::Error);
}

void TSEVDlg::SollstellungAendernBitBtnClick()
{
    if (m_sollBuZeilen.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    const SEVSollBuZeile z = m_sollBuZeilen[sollBuZeile()];
    if (z.istSammler()) {
        sammlerZeigen(z, QStringLiteral("&Zurück"), true);
        return;
    }
    TSEVSollBuchenDlg dlg(m_db, *m_sollBuchung, this);
    dlg.setBeschriftung(QStringLiteral("Sollstellung ändern"), QStringLiteral("&Speichern"), QStringLiteral("Sollstellung:"));
    dlg.BNR = z.BNR;
    dlg.Datum = z.DATUM;
    if (dialogZeigen(dlg) != QDialog::Accepted)
        return;
    {
        UnitOfWork uow(m_db);
        m_sollBuchung->SollstellungAendern(z.BNR, dlg.eingabe());
        uow.commit();
    }
    SollBuListeLaden(z.BNR);
}

void TSEVDlg::SollDelBitBtnClick()
{
    if (m_sollBuZeilen.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    const SEVSollBuZeile z = m_sollBuZeilen[sollBuZeile()];
    const int naechste = sollBuNachbarBNR();
    if (sollBuZeileLoeschen(z))
        SollBuListeLaden(naechste);
}

bool TSEVDlg::sollBuZeileLoeschen(const SEVSollBuZeile& z)
{
    if (z.istSammler()) {
        if (!sammlerZeigen(z, QStringLiteral("&Löschen"), false))
            return false;
        if (MsgDlg(m_sollBuchung->sammlerLoeschFrage(z.LBNR), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
            return false;
        m_sollBuchung->SammlerLoeschen(z.LBNR);
        return true;
    }
    if (MsgDlg(m_sollBuchung->loeschFrage(z), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return false;
    m_sollBuchung->SollstellungLoeschen(z.BNR);
    return true;
}

void TSEVDlg::SollBuBankArtCBoxChange()
{
    if (!m_bereit)
        return;
    m_einstellungen.SOLLSTBLZ = m_sollBuArt->currentIndex();
    SollBuBankenLaden();
    SollBuListeLaden();
}

void TSEVDlg::SollBuBankCBoxChange()
{
    if (m_bereit)
        SollBuListeLaden();
}

void TSEVDlg::SollBuDatumMaskEditExit() { DatumPruefen(m_sollBuDatum); }

bool TSEVDlg::DatumPruefen(QLineEdit* edit)
{
    if (!m_bereit)
        return false;
    const QString meldung = SEVSollBuchung::DatumPruefen(edit->text());
    if (meldung.isEmpty())
        return true;
    MsgDlg(meldung, MsgKind::Information);
    edit->setFocus();
    return false;
}

void TSEVDlg::NeueSollstellungBitBtnClick()
{
    TSEVManSollDlg dlg(m_db, this);
    dlg.hausListeUebernehmen(*m_haus);
    dlg.HausONR = HausONR;
    dialogZeigen(dlg);
    // The list stands on the item just made, else where it stood.
    SollBuListeLaden(dlg.NeueBNR >= 0 ? dlg.NeueBNR : m_sollBuZeilen.isEmpty() ? -1 : m_sollBuZeilen.value(sollBuZeile()).BNR);
}

void TSEVDlg::SollBuPrintBitBtnClick()
{
    if (m_sollBuZeilen.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    report::Berichtstexte.BerichtTitel = QStringLiteral("Anzeigen pro ") + m_sollBuArt->currentText() + QStringLiteral(": ")
        + m_sollBuBank->currentText();
    berichtDrucken(SEVSollBuchung::kListenTyp, SEVSollBuchung::listenBinder(SEVSollBuchung::druckzeilen(m_db, m_sollBuZeilen)));
}

}

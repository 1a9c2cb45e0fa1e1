// The sub-page "Überweisungen/Lastschriften (DTAUS)" of TSEVDlg's monthly processing.
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/WindowRegistry.h"
#include "core/db/Dataset.h"
#include "core/report/ReportTexts.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/SEPAXML.h"
#include "specialproperty/SEVZahlungsdruck.h"
#include "specialproperty/SEVZahlungslauf.h"
#include "specialproperty/ui/TSEVAuswDlg.h"
#include "specialproperty/ui/TSEVDlg.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

namespace {
const QStringList kTitel = {QStringLiteral("Monatliche Verarbeitung - Automatische Sollstellung"),
                            QStringLiteral("Monatliche Verarbeitung - Überweisungen/Lastschriften"),
                            QStringLiteral("Monatliche Verarbeitung - Sollstellungen buchen")};
}

QWidget* TSEVDlg::uebLastSeite(QWidget* parent)
{
    auto* seite = new QWidget(parent);
    seite->setObjectName(QStringLiteral("cxTabSheet2"));
    m_uebLastArt = new QComboBox(seite);
    m_uebLastArt->setObjectName(QStringLiteral("UebLastArtCBox"));
    m_uebLastArt->addItems({QStringLiteral("BLZ"), QStringLiteral("Konto")});
    m_uebLastBank = new QComboBox(seite);
    m_uebLastBank->setObjectName(QStringLiteral("BankUebLastCBox"));
    m_uebLastBank->setMinimumWidth(420);
    m_kontoUebLabel = new QLabel(QStringLiteral("Art:"), seite);
    m_kontoUebLabel->setObjectName(QStringLiteral("Label54"));
    m_kontoUeb = new QComboBox(seite);
    m_kontoUeb->setObjectName(QStringLiteral("KontoUebCBox"));
    m_kontoUeb->addItems({QStringLiteral("<alle>"), QStringLiteral("Hausgeld"), QStringLiteral("Verwaltervergütung")});

    m_uebLastTabs = new QTabWidget(seite);
    m_uebLastTabs->setObjectName(QStringLiteral("PageControlUebLast"));
    m_uebGrid = Fensterteile::grid(m_uebLastTabs, QStringLiteral("cxGridSEVUeb"), m_daten->SEVUebIBDataSet);
    m_uebGrid->setObjectName(QStringLiteral("cxGridSEVUeb"));
    m_lastGrid = Fensterteile::grid(m_uebLastTabs, QStringLiteral("cxGridSEVLast"), m_daten->SEVLastIBDataSet);
    m_lastGrid->setObjectName(QStringLiteral("cxGridSEVLast"));
    m_uebLastTabs->addTab(m_uebGrid, QStringLiteral("Überweisungen (0)"));
    m_uebLastTabs->addTab(m_lastGrid, QStringLiteral("Lastschriften (0)"));

    m_dtaPapier = new QComboBox(seite);
    m_dtaPapier->setObjectName(QStringLiteral("UebLastArtDTAPapierCBox"));
    const SEPAXML::Version version = SEPAXML::version(m_db);
    m_dtaPapier->addItems({SEPAFormat ? QStringLiteral("SEPA Datei (%1 / %2)").arg(SEPAXML::nachricht(true, version), SEPAXML::nachricht(false, version))
                                      : QStringLiteral("DTAUS Datei"),
                           QStringLiteral("Formulare DIN A4")});
    m_lsDatum = Fensterteile::edit(seite, QStringLiteral("LSUebDatumMaskEdit"));
    m_lsDatum->setInputMask(QStringLiteral("99.99.9999"));
    m_lsDatum->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    m_lsDatum->setFixedWidth(100);
    m_ort = Fensterteile::edit(seite, QStringLiteral("OrtEdit"), 40);
    m_ortLabel = Fensterteile::label(seite, QStringLiteral("Ausstellungsort:"), m_ort);
    m_ortLabel->setObjectName(QStringLiteral("LabelAusstellungsort"));
    m_erzeugen = Fensterteile::knopf(seite, QStringLiteral("UebLSErzeugenBitBtn"), QStringLiteral("&Überweisungen erstellen"));
    m_uebLastListe = Fensterteile::knopf(seite, QStringLiteral("BitBtnUebLastListe"), QStringLiteral("Liste drucken"));
    m_uebLastEdit = Fensterteile::knopf(seite, QStringLiteral("UebLastEditBitBtn"), QStringLiteral("&Bearbeiten"));
    m_uebLastDel = Fensterteile::knopf(seite, QStringLiteral("UebLastDelBitBtn"), QStringLiteral("&Löschen"));
    m_dtaZiel = Fensterteile::knopf(seite, QStringLiteral("DTAZielSpeedButton"), QStringLiteral("Ziel wählen"));
    m_auszugSUL = Fensterteile::knopf(seite, QStringLiteral("BitBtnKontoAuszugSUL"), QStringLiteral("&Kontoauszug"));
    m_vertragUL = Fensterteile::knopf(seite, QStringLiteral("BitBtnVertragUL"), QStringLiteral("&Vertragsdaten"));

    auto* wahl = new QHBoxLayout;
    wahl->addWidget(Fensterteile::label(seite, QStringLiteral("Anzeigen pro: "), m_uebLastArt));
    wahl->addWidget(m_uebLastArt);
    wahl->addWidget(m_uebLastBank, 1);
    wahl->addSpacing(12);
    wahl->addWidget(m_kontoUebLabel);
    wahl->addWidget(m_kontoUeb);
    auto* lauf = new QHBoxLayout;
    lauf->addWidget(Fensterteile::label(seite, QStringLiteral("Art:"), m_dtaPapier));
    lauf->addWidget(m_dtaPapier);
    lauf->addWidget(Fensterteile::label(seite, QStringLiteral("Datum:"), m_lsDatum));
    lauf->addWidget(m_lsDatum);
    lauf->addWidget(m_ortLabel);
    lauf->addWidget(m_ort);
    lauf->addWidget(m_dtaZiel);
    lauf->addStretch(1);
    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* k : {m_erzeugen, m_uebLastListe, m_uebLastEdit, m_uebLastDel, m_auszugSUL, m_vertragUL})
        knoepfe->addWidget(k);
    knoepfe->addStretch(1);
    auto* l = new QVBoxLayout(seite);
    l->addLayout(wahl);
    l->addWidget(m_uebLastTabs, 1);
    l->addLayout(lauf);
    l->addLayout(knoepfe);

    auto g = [this](auto f) { return Fensterteile::geschuetzt(this, f); };
    connect(m_uebLastArt, &QComboBox::currentIndexChanged, this, g([this] { UebLastArtCBoxChange(); }));
    connect(m_uebLastBank, &QComboBox::currentIndexChanged, this, g([this] { BankUebLastCBoxChange(); }));
    connect(m_dtaPapier, &QComboBox::currentIndexChanged, this, g([this] { BankUebLastCBoxChange(); }));
    connect(m_kontoUeb, &QComboBox::currentIndexChanged, this, g([this] {
        if (m_bereit)
            UebLastListenLaden();
    }));
    connect(m_uebLastTabs, &QTabWidget::currentChanged, this, g([this] { PageControlUebLastChange(); }));
    connect(m_erzeugen, &QPushButton::clicked, this, g([this] { UebLSErzeugenBitBtnClick(); }));
    connect(m_uebLastListe, &QPushButton::clicked, this, g([this] { BitBtnUebLastListeClick(); }));
    connect(m_uebLastEdit, &QPushButton::clicked, this, g([this] { UebLastEditBitBtnClick(); }));
    connect(m_uebGrid, &QTableView::doubleClicked, this, g([this] { UebLastEditBitBtnClick(); }));
    connect(m_lastGrid, &QTableView::doubleClicked, this, g([this] { UebLastEditBitBtnClick(); }));
    connect(m_uebLastDel, &QPushButton::clicked, this, g([this] { UebLastDelBitBtnClick(); }));
    connect(m_dtaZiel, &QPushButton::clicked, this, g([this] { DTAZielSpeedButtonClick(); }));
    connect(m_auszugSUL, &QPushButton::clicked, this, g([this] { BitBtnKontoAuszugSULClick(); }));
    connect(m_vertragUL, &QPushButton::clicked, this, g([this] { VertragsdatenZeigen(uebLastListe()); }));
    Fensterteile::zeileVerbinden(m_uebGrid, m_daten->SEVUebIBDataSet);
    Fensterteile::zeileVerbinden(m_lastGrid, m_daten->SEVLastIBDataSet);
    return seite;
}

bool TSEVDlg::uebLastUeberweisung() const { return m_uebLastTabs->currentIndex() == 0; }

Dataset& TSEVDlg::uebLastListe() { return uebLastUeberweisung() ? m_daten->SEVUebIBDataSet : m_daten->SEVLastIBDataSet; }

void TSEVDlg::PageControlVerarbeitungChange(int seite)
{
    if (seite >= 0 && seite < kTitel.size())
        m_titel->setText(kTitel[seite]);
    if (seite == 1) {
        UebLastBankenLaden();
        UebLastListenLaden();
        PageControlUebLastChange();
    } else if (seite == 2) {
        m_daten->SEVUebIBDataSet.close();
        m_daten->SEVLastIBDataSet.close();
        SollBuBankenLaden();
        SollBuListeLaden();
    } else {
        m_daten->SEVUebIBDataSet.close();
        m_daten->SEVLastIBDataSet.close();
    }
}

void TSEVDlg::UebLastBankenLaden()
{
    const bool bereit = m_bereit;
    m_bereit = false;
    UebLastBankwahl = SEVUebLast::bankenLaden(m_db, m_uebLastArt->currentIndex() == 1);
    {
        const QSignalBlocker b(m_uebLastBank);
        m_uebLastBank->clear();
        if (UebLastBankwahl.leer()) {
            m_uebLastBank->addItem(SEVUebLast::kKeineEintraege);
            m_uebLastTabs->setTabText(0, QStringLiteral("Überweisungen (0)"));
            m_uebLastTabs->setTabText(1, QStringLiteral("Lastschriften (0)"));
        } else {
            m_uebLastBank->addItems(UebLastBankwahl.eintraege);
        }
        m_uebLastBank->setCurrentIndex(0);
    }
    BankUebLastText = m_uebLastBank->currentText();
    m_bereit = bereit;
}

void TSEVDlg::UebLastListenLaden()
{
    const bool proKonto = m_uebLastArt->currentIndex() == 1;
    const QList<int> banken = SEVUebLast::bankNummern(UebLastBankwahl, proKonto, m_uebLastBank->currentIndex());
    SEVUebLast::listeSetzen(m_daten->SEVUebIBDataSet, true, m_kontoUeb->currentIndex(), banken);
    SEVUebLast::listeSetzen(m_daten->SEVLastIBDataSet, false, 0, banken);
    for (QTableView* grid : {m_uebGrid, m_lastGrid})
        Fensterteile::spaltenSetzen(grid, grid == m_uebGrid ? m_daten->SEVUebIBDataSet : m_daten->SEVLastIBDataSet,
                                    {{QStringLiteral("DATUM"), QStringLiteral("Datum")},
                                     {QStringLiteral("ONR"), QStringLiteral("Objekt")},
                                     {QStringLiteral("SEVKNR"), QStringLiteral("Vertrag")},
                                     {QStringLiteral("TEXT"), QStringLiteral("Text")},
                                     {QStringLiteral("BETRAG"), QStringLiteral("Betrag")},
                                     {QStringLiteral("STATUS"), QStringLiteral("Status")}});
    m_uebLastTabs->setTabText(0, QStringLiteral("Überweisungen (%1)").arg(m_daten->SEVUebIBDataSet.recordCount()));
    m_uebLastTabs->setTabText(1, QStringLiteral("Lastschriften (%1)").arg(m_daten->SEVLastIBDataSet.recordCount()));
}

void TSEVDlg::PageControlUebLastChange()
{
    const bool ueb = uebLastUeberweisung();
    m_kontoUebLabel->setVisible(ueb);
    m_kontoUeb->setVisible(ueb);
    m_erzeugen->setText(ueb ? QStringLiteral("&Überweisungen erstellen") : QStringLiteral("&Lastschriften erstellen"));
}

void TSEVDlg::UebLastArtCBoxChange()
{
    if (!m_bereit)
        return;
    m_einstellungen.UEBLASTBLZ = m_uebLastArt->currentIndex();
    UebLastBankenLaden();
    UebLastListenLaden();
}

void TSEVDlg::BankUebLastCBoxChange()
{
    const bool datei = m_dtaPapier->currentIndex() == 0;
    m_dtaZiel->setVisible(datei);
    m_ortLabel->setVisible(datei);
    m_ort->setVisible(datei);
    if (!m_bereit)
        return;
    BankUebLastText = m_uebLastBank->currentText();
    UebLastListenLaden();
}

void TSEVDlg::UebLSErzeugenBitBtnClick()
{
    Dataset& liste = uebLastListe();
    const bool ueb = uebLastUeberweisung();
    if (!liste.isOpen() || liste.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    BankUebLastText = m_uebLastBank->currentText();
    if (m_dtaPapier->currentIndex() == 1) {
        FormulareDrucken(liste, ueb, ueb ? m_lsDatum->text() : QString());
    } else {
        const QDate datum = QDate::fromString(m_lsDatum->text(), QStringLiteral("dd.MM.yyyy"));
        if (!datum.isValid()) {
            MsgDlg(QStringLiteral("Bitte geben Sie ein gültiges Datum in der Form \"TT.MM.JJJJ\" ein."), MsgKind::Information);
            m_lsDatum->setFocus();
            return;
        }
        DTADateiErstellen(liste, ueb, SEVUebLast::namensZusatz(ueb, m_kontoUeb->currentIndex()), datum);
    }
    UebLastListenLaden();
}

void TSEVDlg::BitBtnUebLastListeClick()
{
    report::Berichtstexte.BerichtTitel =
        QStringLiteral("Anzeigen pro ") + m_uebLastArt->currentText() + QStringLiteral(": ") + m_uebLastBank->currentText();
    Dataset& liste = uebLastListe();
    if (!liste.isOpen() || liste.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    berichtDrucken(uebLastUeberweisung() ? QStringLiteral("SEVUebListe") : QStringLiteral("SEVLastListe"),
                   SEVZahlungsdruck::listenBinder(SEVZahlungsdruck::zeilen(liste)));
}

void TSEVDlg::UebLastEditBitBtnClick()
{
    Dataset& liste = uebLastListe();
    const int bnr = liste.isOpen() && !liste.isEmpty() ? liste.value(QStringLiteral("BNR")).toInt() : 0;
    UebLastBearbeiten(uebLastUeberweisung(), liste);
    if (bnr == 0)
        return;
    // A changed amount may move the item to the other list.
    UebLastListenLaden();
    uebLastListe().locate(QStringLiteral("BNR"), bnr);
}

void TSEVDlg::UebLastLoeschen(const QString& wort, Dataset& liste)
{
    if (!liste.isOpen() || liste.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    if (MsgDlg(QStringLiteral("Markierte ") + wort + QStringLiteral(" wirklich löschen?"), MsgKind::Confirmation,
               MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    const int bnr = SEVUebLast::loeschen(liste);
    UebLastListenLaden();
    if (bnr > 0)
        liste.locate(QStringLiteral("BNR"), bnr);
}

void TSEVDlg::UebLastDelBitBtnClick()
{
    UebLastLoeschen(uebLastUeberweisung() ? QStringLiteral("Überweisung") : QStringLiteral("Lastschrift"), uebLastListe());
}

void TSEVDlg::DTAZielSpeedButtonClick()
{
    IniFile ini(TVars::DomvIniFileName());
    QString start = ini.readString(QStringLiteral("DTA"), QStringLiteral("SEVPfad"));
    if (start.isEmpty())
        start = SEVZahlungslauf::standardOrdner();
    QString ordner;
    if (!TVars::SelectFolder(QStringLiteral("Verzeichnis auswählen"), start, true, ordner) || ordner.isEmpty())
        return;
    ini.writeString(QStringLiteral("DTA"), QStringLiteral("SEVPfad"), ordner);
    ini.writeString(QStringLiteral("Voreinstellungen"), QStringLiteral("LASTSCHORT"), m_ort->text());
    m_einstellungen.SEVPfad = ordner;
    m_einstellungen.LASTSCHORT = m_ort->text();
}

void TSEVDlg::KontoauszugZeigen(Dataset& ds)
{
    const bool zeile = ds.isOpen() && !ds.isEmpty();
    KontoauszugZeigen(zeile ? ds.value(QStringLiteral("ONR")).toInt() : 0, zeile ? ds.value(QStringLiteral("SEVKNR")).toInt() : 0);
}

void TSEVDlg::KontoauszugZeigen(int onr, int sevknr)
{
    QVariantMap felder{{QStringLiteral("AuszugONR"), onr}, {QStringLiteral("AuszugSEVKNR"), sevknr}};
    if (sevknr == 0) {
        TSEVAuswDlg& a = *m_auswahl;
        a.setHaeuser(m_haeuser);
        a.AuswONR = onr >= 1 ? onr : HausONR;
        a.AuswSEVKNR = 0;
        if (auswahlZeigen(a) != QDialog::Accepted)
            return;
        felder = {{QStringLiteral("AuszugONR"), a.AuswONR}, {QStringLiteral("AuszugSEVKNR"), a.AuswSEVKNR}};
    }
    WindowRegistry::instance().open(QStringLiteral("TSEVKAuszugDlg"), felder, QStringLiteral("Kontoauszug"));
}

void TSEVDlg::BitBtnKontoAuszugSULClick() { KontoauszugZeigen(uebLastListe()); }

}

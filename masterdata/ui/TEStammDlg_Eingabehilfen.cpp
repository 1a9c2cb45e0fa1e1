// Input aids of the unit dialog: the tenant's bank fields and mandate, the
// address copies, the free-field captions, the meter names and the pages.
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportTexts.h"
#include "masterdata/Adresskopie.h"
#include "masterdata/BankOrte.h"
#include "masterdata/Bankverbindung.h"
#include "masterdata/Eigentuemer.h"
#include "masterdata/Einheiten.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/Bankfelder.h"
#include "masterdata/ui/TBankOrtDlg.h"
#include "masterdata/ui/TBankOrtEDlg.h"
#include "masterdata/ui/TEStammDlg.h"
#include "masterdata/ui/TFreiEinDlg.h"
#include "masterdata/ui/TZNamenDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

namespace domv {

void TEStammDlg::BewAdrClipBoarsSpeedButtonClick()
{
    uebernehmen(m_bewohner);
    auto f = [this](const char* spalte) { return Fensterteile::feld(m_bewohner, QString::fromLatin1(spalte)); };
    const Adresskopie::Person p1{f("BANREDE"), f("BTITEL"), f("BVNAME"), f("BNAME"), f("BZUSATZ"), f("BSTR"), f("BPLZORT")};
    const QString text = f("BNAME2").isEmpty()
        ? Adresskopie::einzeln(p1)
        : Adresskopie::zwei(p1, {f("BANREDE2"), f("BTITEL2"), f("BVNAME2"), f("BNAME2"), f("BZUSATZ2"), f("BSTR2"), f("BPLZORT2")});
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void TEStammDlg::CopyEigClipBoardSpeedButtonClick()
{
    if (!m_eigadr.isOpen() || m_eigadr.isEmpty())
        return;
    auto f = [this](const char* spalte) { return Fensterteile::feld(m_eigadr, QString::fromLatin1(spalte)); };
    const Adresskopie::Person p1{f("EANREDE"), f("ETITEL"), f("EVNAME"), f("ENAME"), f("EZUSATZ"), f("ESTR"), f("EPLZORT")};
    const QString text = f("ENAME2").isEmpty()
        ? Adresskopie::einzeln(p1)
        : Adresskopie::zwei(p1, {f("EANREDE2"), f("ETITEL2"), f("EVNAME2"), f("ENAME2"), {}, {}, {}});
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void TEStammDlg::BewAdr2ClipBoarsSpeedButtonClick()
{
    uebernehmen(m_bewohner);
    auto f = [this](const char* spalte) { return Fensterteile::feld(m_bewohner, QString::fromLatin1(spalte)); };
    const QString text =
        Adresskopie::einzeln({f("BANREDE2"), f("BTITEL2"), f("BVNAME2"), f("BNAME2"), f("BZUSATZ2"), f("BSTR2"), f("BPLZORT2")});
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void TEStammDlg::CopyEig2ClipBoardSpeedButtonClick()
{
    if (!m_eigadr.isOpen() || m_eigadr.isEmpty())
        return;
    auto f = [this](const char* spalte) { return Fensterteile::feld(m_eigadr, QString::fromLatin1(spalte)); };
    const QString text =
        Adresskopie::einzeln({f("EANREDE2"), f("ETITEL2"), f("EVNAME2"), f("ENAME2"), f("EZUSATZ2"), f("ESTR"), f("EPLZORT")});
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void TEStammDlg::BankListBtnClick()
{
    TBankOrtDlg liste(DM_2->BankOrteIBDataSet, this);
    liste.Editor->Art = BankOrte::Bank;
    liste.NeueEinheit = NeueEinheitModus;
    liste.Bank = m_bank->text().trimmed();
    liste.BLZ = BankOrte::blzText(m_blz->text());
    const bool gewaehlt = liste.exec() == QDialog::Accepted;
    // The directory commits its own entries, and with them the transaction: "&Abbruch"
    // goes back to here from now on.
    if (!NeueEinheitModus)
        sicherungspunkt();
    if (gewaehlt) {
        Bankverbindung b{liste.BLZ, {}, m_konto->text().trimmed(), liste.BIC, m_iban->text()};
        b.blzVerlassen(m_db);
        QSignalBlocker b1(m_bank), b2(m_blz), b3(m_bic);
        m_blz->setText(b.blz);
        m_bic->setText(b.bic);
        m_bank->setText(liste.Bank.isEmpty() ? b.bank : liste.Bank);
    }
    m_konto->setFocus();
}

void TEStammDlg::BLZEntBtnClick()
{
    {
        QSignalBlocker b1(m_blz), b2(m_bic);
        m_blz->clear();
        m_bic->clear();
    }
    m_bankListe->setFocus();
}

void TEStammDlg::btnAusVerwClick()
{
    // An empty reference would wipe the one typed: the user is told instead.
    const QString muster = Vars ? Vars->HausSEPAMandatStd.trimmed() : QString();
    if (muster.isEmpty()) {
        MsgDlg(Eigentuemer::kMsgKeineMandatsreferenz, MsgKind::Information);
        return;
    }
    m_mandatNr->setText(muster);
}

void TEStammDlg::btnLastManDruckClick()
{
    // The form prints the tenant as the dialog shows him, with the creditor of the current house.
    uebernehmen(m_bewohner);
    QStringList felder = m_bewohner.fieldNames();
    QVariantList zeile;
    for (const QString& f : felder)
        zeile << m_bewohner.value(f);
    felder << QStringLiteral("MANDATSART") << QStringLiteral("GLAEUBIGER") << QStringLiteral("GLAEUBIGERSTR")
           << QStringLiteral("GLAEUBIGERORT") << QStringLiteral("GLAEUBIGERID");
    zeile << m_sepaArt->currentText() << (Vars ? (Vars->VerwName + u' ' + Vars->VerwFirma).trimmed() : QString())
          << (Vars ? Vars->VerwStr : QString()) << (Vars ? Vars->VerwOrt : QString()) << (Vars ? Vars->HausSEPACI : QString());
    auto zeilen = std::make_shared<report::ReportRows>(felder);
    zeilen->append(zeile);
    report::Berichtstexte.BerichtTitel = QStringLiteral("SEPA-Lastschriftmandat");
    report::Berichtstexte.BerichtHaus = Vars ? Vars->AktHausText : QString();
    berichtDrucken(QStringLiteral("TSEPALastManBew"), [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("BEWOHNER"), zeilen.get()); });
    if (voreinstellungenDienste().sepaHinweis)
        voreinstellungenDienste().sepaHinweis(QStringLiteral("SEPA_VORDRUCK"));
}

void TEStammDlg::BewSpeedButtonClick()
{
    m_pages->setCurrentIndex(SeiteBewohner);
    m_bewNotebook->setCurrentIndex(BewVertrag);
    m_vbeginn->setFocus();
}

void TEStammDlg::EigDatumSpeedButtonClick()
{
    m_pages->setCurrentIndex(SeiteEigentuemer);
    m_eigNotebook->setCurrentIndex(EigZahlungen);
    m_ezbeginn->setFocus();
}

void TEStammDlg::FeldnameAendern(int n)
{
    if (n < 1 || n > 12)
        return;
    TFreiEinDlg prompt(this);
    prompt.setName(m_freiLabel[n - 1]->text());
    prompt.setLaenge(18);
    if (prompt.exec() != QDialog::Accepted)
        return;
    m_freiLabel[n - 1]->setText(prompt.Ergebnis());
    m_freifelderGeaendert = true;
}

void TEStammDlg::freifelderSchreiben()
{
    m_freifelder.clear();
    for (QLabel* l : m_freiLabel)
        m_freifelder << l->text();
    Einheiten::freifelderSchreiben(m_db, Vars->AktONR, m_freifelder);
    m_freifelderGeaendert = false;
}

bool TEStammDlg::eventFilter(QObject* o, QEvent* e)
{
    // Enter moves on in the pick lists and the date fields.
    if (e->type() == QEvent::KeyPress && o->property("enterWeiter").toBool()
        && TVars::EnterToTab(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
        return true;
    if (e->type() == QEvent::MouseButtonDblClick)
        for (int i = 0; i < 12; ++i)
            if (o == m_freiLabel[i]) {
                Fensterteile::ausfuehren(this, [this, i] { FeldnameAendern(i + 1); });
                return true;
            }
    return QDialog::eventFilter(o, e);
}

void TEStammDlg::ZaehlernamenBearbeiten()
{
    if (!m_objekte.isOpen() || m_objekte.isEmpty())
        return;
    if (!m_objekte.isEditing())
        m_objekte.edit();
    TZNamenDlg dlg(m_objekte, this);
    if (dlg.Bearbeiten())
        ZaehlerLabelsSetzen();
    else if (m_objekte.isEditing())
        m_objekte.cancel();
}

void TEStammDlg::ZaehlerLabelsSetzen()
{
    for (int i = 0; i < 16; ++i) {
        const QString text = QStringLiteral("%1. ").arg(i + 1) + Fensterteile::feld(m_objekte, QStringLiteral("ZAEHLNAM%1").arg(i + 1));
        for (int s = 0; s < 2; ++s)
            m_zaehlerName[s][i]->setText(text);
    }
}

void TEStammDlg::seiteGewechselt(int seite)
{
    // Appointments, documents and shares belong to a person, not to the unit page.
    const bool person = seite != SeiteWohnung;
    m_infoGruppe->setVisible(person && !NeueEinheitModus);
    m_anteileGruppe->setVisible(person);
}

void TEStammDlg::eingabehilfenVerbinden()
{
    // The owner person's address to the clipboard, below the owner's data.
    if (auto* g = qobject_cast<QGridLayout*>(m_eigAdrBox->layout())) {
        auto* kopie = new QPushButton(QStringLiteral("Adresse kopieren"), m_eigAdrBox);
        kopie->setObjectName(QStringLiteral("CopyEigClipBoardSpeedButton"));
        kopie->setAutoDefault(false);
        kopie->setToolTip(QStringLiteral("Adresse in die Zwischenablage kopieren. Kann in andere Programme wie z.B. MS-Word mit Strg-V "
                                         "eingefügt werden."));
        connect(kopie, &QPushButton::clicked, this, [this] { CopyEigClipBoardSpeedButtonClick(); });
        g->addWidget(kopie, g->rowCount(), 0, 1, 2, Qt::AlignLeft);
    }
    // The second person of the owner person, below the first one's copy.
    if (auto* g = qobject_cast<QGridLayout*>(m_eigAdrBox->layout())) {
        auto* kopie = new QPushButton(QStringLiteral("Adresse 2. Person kopieren"), m_eigAdrBox);
        kopie->setObjectName(QStringLiteral("CopyEig2ClipBoardSpeedButton"));
        kopie->setAutoDefault(false);
        kopie->setToolTip(QStringLiteral("Adresse in die Zwischenablage kopieren. Kann in andere Programme wie z.B. MS-Word mit Strg-V "
                                         "eingefügt werden."));
        connect(kopie, &QPushButton::clicked, this, [this] { CopyEig2ClipBoardSpeedButtonClick(); });
        g->addWidget(kopie, g->rowCount(), 0, 1, 2, Qt::AlignLeft);
    }
    connect(m_bankListe, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BankListBtnClick(); }));
    connect(m_blzLoeschen, &QPushButton::clicked, this, [this] { BLZEntBtnClick(); });
    connect(m_mandatMuster, &QPushButton::clicked, this, [this] { btnAusVerwClick(); });
    connect(m_mandatDruck, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { btnLastManDruckClick(); }));
    berichtDrucken = [this](const QString& typ, const report::ReportBinder& b) { berichtWaehlen(typ, b, this); };
    blattDrucken = [this](int nr, const QString&, const report::ReportBinder& b, bool vorschau) { berichtNummerAusgeben(nr, b, vorschau, this); };
    for (QPushButton* b : m_zaehlerNamenBtn)
        connect(b, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { ZaehlernamenBearbeiten(); }));
    for (QComboBox* box : {m_anrede, m_anrede2, m_titel, m_titel2, m_brief, m_brief2, m_art, m_eigArt})
        for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(box->lineEdit())}) {
            w->setProperty("enterWeiter", true);
            w->installEventFilter(this);
        }
    for (const Bindung& b : m_bindungen)
        if (b.art == Bindung::Datum) {
            b.w->setProperty("enterWeiter", true);
            b.w->installEventFilter(this);
        }
    for (QLineEdit* feld : {m_blz, m_konto, m_bic, m_iban})
        connect(feld, &QLineEdit::editingFinished, this, Fensterteile::geschuetzt(this, [this, feld] { bankFeldVerlassen(feld); }));
    struct Paar {
        QComboBox* box;
        QComboBox* zwilling;
        QStringList* liste;
    };
    for (const Paar& p : {Paar{m_anrede, m_anrede2, &Vars->AnredeListe}, Paar{m_anrede2, m_anrede, &Vars->AnredeListe},
                          Paar{m_titel, m_titel2, &Vars->TitelListe}, Paar{m_titel2, m_titel, &Vars->TitelListe},
                          Paar{m_brief, m_brief2, &Vars->BAnredeListe}, Paar{m_brief2, m_brief, &Vars->BAnredeListe},
                          Paar{m_art, nullptr, &Vars->EArtListe}, Paar{m_eigArt, nullptr, &Vars->EArtListe}}) {
        if (!p.box || !p.box->isEditable())
            continue;
        connect(p.box->lineEdit(), &QLineEdit::editingFinished, this, [this, p] { lernen(p.box, p.zwilling, *p.liste); });
    }
}

void TEStammDlg::lernen(QComboBox* box, QComboBox* zwilling, QStringList& liste)
{
    const QString wert = box->currentText().trimmed();
    if (m_laden || wert.isEmpty() || box->findText(wert, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0)
        return;
    for (QComboBox* b : {box, zwilling})
        if (b && b->findText(wert, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) {
            QSignalBlocker block(b);
            const QString text = b->currentText();
            b->addItem(wert);
            b->setEditText(text);
        }
    if (!liste.contains(wert))
        liste << wert;
}

void TEStammDlg::bankFeldVerlassen(QLineEdit* feld)
{
    if (m_laden)
        return;
    if (feld == m_konto && m_konto->text().contains(u' ')) {
        QSignalBlocker block(m_konto);
        m_konto->setText(QString(m_konto->text()).remove(u' '));
    }
    const QString blz = BankOrte::blzText(m_blz->text());
    Bankverbindung b{blz, m_bank->text().trimmed(), m_konto->text().trimmed(), m_bic->text(), m_iban->text()};
    Bankverbindung::Fokus fokus = Bankverbindung::Fokus::Weiter;
    if (feld == m_blz) {
        if (Eigentuemer::blzUnvollstaendig(b.blz, Land)) {
            MsgDlg(Eigentuemer::kMsgBLZUnvollstaendig, MsgKind::Information);
            QTimer::singleShot(0, m_blz, [this] { m_blz->setFocus(); });
            return;
        }
        if (!b.blz.isEmpty())
            b.blzVerlassen(m_db);
    } else if (feld == m_bic) {
        fokus = b.bicVerlassen(m_db);
    } else if (feld == m_iban) {
        fokus = b.ibanVerlassen(m_db);
    }
    // The IBAN is derived from bank code and account number only when it is missing.
    if ((feld == m_blz || feld == m_konto) && b.iban.trimmed().isEmpty())
        b.kontoVerlassen(m_db);
    const QList<QPair<QLineEdit*, QString>> werte = {{m_blz, b.blz}, {m_konto, b.konto}, {m_bank, b.bank}, {m_bic, b.bic}, {m_iban, b.iban}};
    Bankfelder::werteZeigen(m_blz, werte, feld, fokus == Bankverbindung::Fokus::Zurueck);
}

}

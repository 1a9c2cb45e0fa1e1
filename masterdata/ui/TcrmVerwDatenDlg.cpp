#include "masterdata/ui/TcrmVerwDatenDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMitarbeiter_DM.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/ui/WindowHooks.h"
#include "masterdata/BankOrte.h"
#include "masterdata/EMailKonten.h"
#include "masterdata/Bankverbindung.h"
#include "masterdata/Mitarbeiter.h"
#include "masterdata/Verwaltungen.h"
#include "masterdata/ui/AenderungenSpeichern.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/Bankfelder.h"
#include "masterdata/ui/TBankOrtDlg.h"
#include "masterdata/ui/TBankOrtEDlg.h"
#include "masterdata/ui/TMitarbeiterEdDlg.h"
#include "masterdata/ui/TMitarbeiterListForm.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcVerwDaten, "domv.verwdaten")

namespace domv {

namespace {
const QString kSicherungspunkt = QStringLiteral("SAVEPOINT VERWDATEN");
const QString kZurueck = QStringLiteral("ROLLBACK TO SAVEPOINT VERWDATEN");
}

TcrmVerwDatenDlg::TcrmVerwDatenDlg(Dataset& verwalter, TMitarbeiter_DM& mitarbeiterDm, QWidget* parent)
    : QDialog(parent)
    , m_ds(verwalter)
    , m_mitarbeiterDm(mitarbeiterDm)
    , m_db(verwalter.database())
{
    setObjectName(QStringLiteral("crmVerwDatenDlg"));
    setWindowTitle(QStringLiteral("Stammdaten Verwaltung"));
    const Fensterteile::Leiste leiste = Fensterteile::editorLeiste(this, 502);
    QBoxLayout* bar = leiste.layout;
    m_ok = leiste.ok;
    m_abbruch = leiste.abbruch;
    m_hilfe = leiste.hilfe;

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("cxPageControl1"));
    auto feld = [this](QWidget* parent, const QString& spalte, int laenge) {
        QLineEdit* e = Fensterteile::edit(parent, QStringLiteral("cxDBTextEdit") + spalte, laenge);
        m_felder << qMakePair(spalte, e);
        return e;
    };

    // "Verwaltung"
    auto* seite1 = new QWidget(m_pages);
    seite1->setObjectName(QStringLiteral("cxTabSheetVerwaltung"));
    auto* datenBox = new QGroupBox(QStringLiteral("Daten Ihrer Verwaltung"), seite1);
    auto* dg = new QGridLayout(datenBox);
    struct Zeile {
        const char* text;
        const char* spalte;
        int laenge;
    };
    const Zeile links[] = {{"Firma/Name:", "VERWNAME", 35}, {"Zusatz:", "VERWFIRMA", 35}, {"Str.:", "VERWSTR", 35},
                           {"PLZ Ort:", "VERWORT", 35},     {"E-Mail:", "VERWMAIL", 80},  {"Internet:", "VERWWWW", 80}};
    const Zeile rechts[] = {{"Tel.:", "VERWTEL", 20}, {"Tel. 2:", "VERWTEL2", 20}, {"Mobiltel.:", "VERWMOB", 20}, {"Fax:", "VERWFAX", 20}};
    int r = 0;
    for (const Zeile& z : links) {
        QLineEdit* e = feld(datenBox, QString::fromLatin1(z.spalte), z.laenge);
        dg->addWidget(Fensterteile::label(datenBox, QString::fromUtf8(z.text), e), r, 0);
        dg->addWidget(e, r++, 1);
    }
    r = 0;
    for (const Zeile& z : rechts) {
        QLineEdit* e = feld(datenBox, QString::fromLatin1(z.spalte), z.laenge);
        dg->addWidget(Fensterteile::label(datenBox, QString::fromUtf8(z.text), e), r, 2);
        dg->addWidget(e, r++, 3);
    }
    dg->setColumnMinimumWidth(1, 240);
    dg->setColumnMinimumWidth(3, 150);
    m_name = m_felder.first().second;
    m_name->setToolTip(QStringLiteral("Vorname Name bzw. Firma"));

    auto* anzeigeBox = new QGroupBox(QStringLiteral("Anzeige Objekte"), seite1);
    anzeigeBox->setObjectName(QStringLiteral("cxGroupBoxAnzeigeObjekte"));
    m_anzeigeLabel = new QLabel(anzeigeBox);
    m_anzeigeLabel->setObjectName(QStringLiteral("cxLabelAnzeige"));
    m_statusAendern = new QPushButton(QStringLiteral("Status ändern"), anzeigeBox);
    m_statusAendern->setObjectName(QStringLiteral("cxButtonStatusAendern"));
    m_alle = new QRadioButton(Verwaltungen::kAlleObjekte, anzeigeBox);
    m_alle->setObjectName(QStringLiteral("cxRadioButtonAlle"));
    m_nurEigene = new QRadioButton(Verwaltungen::kNurEigene, anzeigeBox);
    m_nurEigene->setObjectName(QStringLiteral("cxRadioButtonNurEigene"));
    auto* ag = new QGridLayout(anzeigeBox);
    ag->addWidget(m_anzeigeLabel, 0, 0);
    ag->addWidget(m_statusAendern, 0, 1);
    ag->addWidget(m_alle, 1, 0, 1, 2);
    ag->addWidget(m_nurEigene, 2, 0, 1, 2);
    ag->setColumnStretch(0, 1);

    m_mitarbeiterGrid = Fensterteile::grid(seite1, QStringLiteral("cxGridMitarbeiter"), m_mitarbeiterDm.VerwMitarbeiterIBQuery);
    m_mitarbeiterGrid->setMinimumHeight(100);
    m_zuordnen = new QPushButton(QStringLiteral("Mitarbeiter zuordnen"), seite1);
    m_zuordnen->setObjectName(QStringLiteral("cxButtonMitarbeiterZuordnen"));
    m_aufheben = new QPushButton(QStringLiteral("Zuordnung aufheben"), seite1);
    m_aufheben->setObjectName(QStringLiteral("cxButtonZuordnungAufheben"));
    m_liste = new QPushButton(QStringLiteral("Liste aller Mitarbeiter"), seite1);
    m_liste->setObjectName(QStringLiteral("cxButtonMitarbeiterList"));
    m_daten = new QPushButton(QStringLiteral("Daten"), seite1);
    m_daten->setObjectName(QStringLiteral("cxButtonMitarbeiterDaten"));
    auto* mk = new QVBoxLayout;
    for (QPushButton* b : {m_zuordnen, m_aufheben, m_liste, m_daten}) {
        b->setAutoDefault(false);
        mk->addWidget(b);
    }
    mk->addStretch();
    auto* ml = new QHBoxLayout;
    ml->addWidget(m_mitarbeiterGrid, 1);
    ml->addLayout(mk);
    auto* s1 = new QVBoxLayout(seite1);
    s1->addWidget(datenBox);
    s1->addWidget(anzeigeBox);
    s1->addWidget(new QLabel(QStringLiteral("Mitarbeiter dieser Verwaltung:"), seite1));
    s1->addLayout(ml);
    m_pages->addTab(seite1, QStringLiteral("Verwaltung"));

    // "Bankverbindung"
    auto* seite2 = new QWidget(m_pages);
    seite2->setObjectName(QStringLiteral("cxTabSheetBank"));
    auto* bankBox = new QGroupBox(QStringLiteral("Bankverbindung"), seite2);
    auto* bg = new QGridLayout(bankBox);
    m_blz = feld(bankBox, QStringLiteral("BLZ"), 0);
    m_blzLoeschen = new QPushButton(QStringLiteral("BLZ löschen"), bankBox);
    m_blzLoeschen->setObjectName(QStringLiteral("cxButtonBLZLoeschen"));
    m_bankListe = new QPushButton(QStringLiteral("L&iste"), bankBox);
    m_bankListe->setObjectName(QStringLiteral("cxButtonBankListe"));
    m_bank = feld(bankBox, QStringLiteral("BANK"), 50);
    m_konto = feld(bankBox, QStringLiteral("KONTO"), 16);
    QLineEdit* inhaber = feld(bankBox, QStringLiteral("KONTOINH"), 25);
    m_bic = feld(bankBox, QStringLiteral("BIC"), 11);
    m_iban = feld(bankBox, QStringLiteral("IBAN"), 34);
    bg->addWidget(Fensterteile::label(bankBox, QStringLiteral("BLZ:"), m_blz), 0, 0);
    auto* blzZeile = new QHBoxLayout;
    blzZeile->addWidget(m_blz);
    blzZeile->addWidget(m_blzLoeschen);
    blzZeile->addWidget(m_bankListe);
    blzZeile->addStretch();
    bg->addLayout(blzZeile, 0, 1);
    int b = 1;
    for (const auto& [text, e] : {qMakePair(QStringLiteral("Kreditinstitut:"), m_bank), qMakePair(QStringLiteral("Konto-Nr.:"), m_konto),
                                  qMakePair(QStringLiteral("Kontoinhaber:"), inhaber), qMakePair(QStringLiteral("BIC:"), m_bic),
                                  qMakePair(QStringLiteral("IBAN:"), m_iban)}) {
        bg->addWidget(Fensterteile::label(bankBox, text, e), b, 0);
        bg->addWidget(e, b++, 1);
    }
    bg->setColumnMinimumWidth(1, 300);
    auto* steuerBox = new QGroupBox(seite2);
    auto* sg = new QGridLayout(steuerBox);
    b = 0;
    for (const Zeile& z : {Zeile{"Steuer-Nr.:", "STEUERNUMMER", 20}, Zeile{"Finanzamt:", "FINANZAMT", 40}, Zeile{"Ust.-IdNr.:", "USTID", 30}}) {
        QLineEdit* e = feld(steuerBox, QString::fromLatin1(z.spalte), z.laenge);
        sg->addWidget(Fensterteile::label(steuerBox, QString::fromUtf8(z.text), e), b, 0);
        sg->addWidget(e, b++, 1);
    }
    sg->setColumnMinimumWidth(1, 300);
    auto* s2 = new QVBoxLayout(seite2);
    s2->addWidget(bankBox);
    s2->addWidget(steuerBox);
    s2->addStretch();
    m_pages->addTab(seite2, QStringLiteral("Bankverbindung"));

    // "Internet Fax Server konfigurieren"
    m_faxSeite = new QWidget(m_pages);
    m_faxSeite->setObjectName(QStringLiteral("cxTabSheetFax"));
    auto text = [this](const QString& t, bool fett = false) {
        auto* l = new QLabel(t, m_faxSeite);
        l->setWordWrap(true);
        if (fett) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        return l;
    };
    QLineEdit* fax = feld(m_faxSeite, QStringLiteral("FAXSERVER"), 128);
    auto* faxZeile = new QHBoxLayout;
    faxZeile->addWidget(new QLabel(QStringLiteral("@"), m_faxSeite));
    faxZeile->addWidget(fax, 1);
    auto* s3 = new QVBoxLayout(m_faxSeite);
    s3->addWidget(text(QStringLiteral("Die Adresse meines Internet Fax Servers lautet:")));
    s3->addLayout(faxZeile);
    s3->addWidget(text(QStringLiteral("Für den Faxversand benötigen Sie einen Anbieter eines Internet Fax Servers. Domvira "
                                      "erstellt ein PDF-Dokument (einen Brief, die Nebenkostenabrechnung oder jeden Bericht der "
                                      "Vorschau), nimmt die Faxnummer aus den Stammdaten des Mieters, Eigentümers oder Kontakts "
                                      "und sendet das PDF-Dokument als Anhang per E-Mail an den Anbieter, der es als Fax "
                                      "weiterleitet.")));
    s3->addWidget(text(QStringLiteral("Beispiel: 0301234567@faxanbieter.de")));
    s3->addWidget(text(QStringLiteral("Unter Verwaltung - Verwalter - Mitarbeiter  müssen Sie Ihr eigenes E-Mail Konto "
                                      "konfigurieren, um Faxe versenden zu können."),
                       true));
    // Faxes leave through the logged-in staff member's account: its test.
    m_testMail = new QPushButton(QStringLiteral("Test E-Mail versenden"), m_faxSeite);
    m_testMail->setObjectName(QStringLiteral("TestMailBtn"));
    m_testMail->setAutoDefault(false);
    m_testMail->setToolTip(QStringLiteral("Sendet eine Test-E-Mail über Ihr eigenes E-Mail Konto an Ihre Adresse"));
    auto* testZeile = new QHBoxLayout;
    testZeile->addWidget(m_testMail);
    testZeile->addStretch();
    s3->addLayout(testZeile);
    s3->addStretch();
    m_pages->addTab(m_faxSeite, QStringLiteral("Internet Fax Server konfigurieren"));
    connect(m_testMail, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { TestMailClick(); }));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(m_pages);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { AbbruchBtnClick(); }));
    connect(m_statusAendern, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { StatusAendernClick(); }));
    connect(m_zuordnen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { cxButtonMitarbeiterZuordnenClick(); }));
    connect(m_aufheben, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { cxButtonZuordnungAufhebenClick(); }));
    connect(m_liste, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { cxButtonMitarbeiterListClick(); }));
    connect(m_daten, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { cxButtonMitarbeiterDatenClick(); }));
    connect(m_mitarbeiterGrid, &QTableView::doubleClicked, this, Fensterteile::geschuetzt(this, [this] { cxButtonMitarbeiterDatenClick(); }));
    connect(m_bankListe, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BankListeClick(); }));
    connect(m_blzLoeschen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BLZLoeschenClick(); }));
    for (QLineEdit* e : {m_blz, m_konto, m_bic, m_iban})
        connect(e, &QLineEdit::editingFinished, this, Fensterteile::geschuetzt(this, [this, e] { bankFeldVerlassen(e); }));
    Fensterteile::zeileVerbinden(m_mitarbeiterGrid, m_mitarbeiterDm.VerwMitarbeiterIBQuery);
    TVars::ApplyVistaLook(this);
}

int TcrmVerwDatenDlg::nr() const
{
    return m_ds.value(QStringLiteral("NR")).toInt();
}

void TcrmVerwDatenDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_laden = true;
    m_pages->setTabVisible(m_pages->indexOf(m_faxSeite), !ErsterStart);
    m_pages->setCurrentIndex(0);
    m_blz->setInputMask(BankOrte::blzMaske(Land));
    for (const auto& [spalte, edit] : m_felder)
        edit->setText(Fensterteile::feld(m_ds, spalte));
    const bool alle = m_ds.value(QStringLiteral("ALLEOBJEKTEZEIGEN")).toInt() == 1;
    (alle ? m_alle : m_nurEigene)->setChecked(true);
    m_anzeigeLabel->setText(alle ? Verwaltungen::kAlleObjekte : Verwaltungen::kNurEigene);
    m_alle->hide();
    m_nurEigene->hide();
    m_statusAendern->show();
    m_anzeigeLabel->show();
    StatusGeaendert = false;
    mitarbeiterOeffnen(-1);
    m_laden = false;
    sicherungspunkt();
    m_name->setFocus();
}

void TcrmVerwDatenDlg::sicherungspunkt()
{
    try {
        m_db.execute(kSicherungspunkt);
        m_sicherungspunkt = true;
    } catch (const DbError& e) {
        m_sicherungspunkt = false;
        qCWarning(lcVerwDaten) << "no savepoint:" << e.message();
    }
}

void TcrmVerwDatenDlg::nachCommit()
{
    // A commit ends the savepoint; the dialog's own edits start anew from here.
    sicherungspunkt();
}

void TcrmVerwDatenDlg::mitarbeiterOeffnen(int positionId)
{
    Dataset& q = m_mitarbeiterDm.VerwMitarbeiterIBQuery;
    q.close();
    q.setParam(QStringLiteral("verw_id"), nr());
    q.open();
    Fensterteile::spaltenSetzen(m_mitarbeiterGrid, q,
                                {{QStringLiteral("NAME"), QStringLiteral("Name")},
                                 {QStringLiteral("VORNAME"), QStringLiteral("Vorname")},
                                 {QStringLiteral("EMAIL"), QStringLiteral("E-Mail")}});
    if ((positionId < 0 || !q.locate(QStringLiteral("ID"), positionId)) && !q.isEmpty())
        q.first();
}

int TcrmVerwDatenDlg::aktuellerMitarbeiter() const
{
    const Dataset& q = m_mitarbeiterDm.VerwMitarbeiterIBQuery;
    return (q.isOpen() && !q.isEmpty()) ? q.value(QStringLiteral("ID")).toInt() : 0;
}

void TcrmVerwDatenDlg::StatusAendernClick()
{
    if (!AdminKennwortPruefen(m_db, this))
        return;
    m_anzeigeLabel->hide();
    m_statusAendern->hide();
    m_alle->show();
    m_nurEigene->show();
    StatusGeaendert = true;
}

void TcrmVerwDatenDlg::bankFeldVerlassen(QLineEdit* feld)
{
    if (m_laden)
        return;
    Bankverbindung b{BankOrte::blzText(m_blz->text()), m_bank->text().trimmed(), m_konto->text().trimmed(), m_bic->text(),
                     m_iban->text()};
    Bankverbindung::Fokus fokus = Bankverbindung::Fokus::Weiter;
    if (feld == m_blz)
        b.blzVerlassen(m_db);
    else if (feld == m_konto)
        b.kontoVerlassen(m_db);
    else if (feld == m_bic)
        fokus = b.bicVerlassen(m_db);
    else if (feld == m_iban)
        fokus = b.ibanVerlassen(m_db);
    const QList<QPair<QLineEdit*, QString>> werte = {{m_blz, b.blz}, {m_bank, b.bank}, {m_bic, b.bic}, {m_iban, b.iban}};
    Bankfelder::werteZeigen(m_blz, werte, feld, fokus == Bankverbindung::Fokus::Zurueck);
}

void TcrmVerwDatenDlg::BankListeClick()
{
    TBankOrtDlg liste(DM_2->BankOrteIBDataSet, this);
    liste.Editor->Art = BankOrte::Bank;
    if (liste.exec() != QDialog::Accepted)
        return;
    {
        QSignalBlocker b1(m_bank), b2(m_blz), b3(m_bic);
        m_bank->setText(liste.Bank);
        m_blz->setText(liste.BLZ);
        m_bic->setText(liste.BIC);
    }
    m_konto->setFocus();
}

void TcrmVerwDatenDlg::BLZLoeschenClick()
{
    QSignalBlocker b1(m_blz), b2(m_bic);
    m_blz->clear();
    m_bic->clear();
}

void TcrmVerwDatenDlg::cxButtonMitarbeiterZuordnenClick()
{
    TMitarbeiterEdDlg editor(m_mitarbeiterDm, this);
    editor.zugriffsrechteVerbergen(ErsterStart);
    TMitarbeiterListForm liste(m_mitarbeiterDm, editor, this);
    liste.setBestaetigen(QStringLiteral("&Auswahl"), true);
    const bool gewaehlt = liste.Ausfuehren();
    nachCommit();
    if (!gewaehlt || liste.GewaehlteID < 0)
        return mitarbeiterOeffnen(aktuellerMitarbeiter());
    if (Mitarbeiter::zuordnen(m_db, nr(), liste.GewaehlteID))
        nachCommit();
    mitarbeiterOeffnen(liste.GewaehlteID);
}

void TcrmVerwDatenDlg::cxButtonZuordnungAufhebenClick()
{
    if (m_mitarbeiterDm.VerwMitarbeiterIBQuery.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    if (!Mitarbeiter::zuordnungAufheben(m_db, nr(), aktuellerMitarbeiter())) {
        MsgDlg(Mitarbeiter::kMsgMindestensEiner, MsgKind::Information);
        return;
    }
    nachCommit();
    mitarbeiterOeffnen(-1);
}

void TcrmVerwDatenDlg::cxButtonMitarbeiterListClick()
{
    const int gemerkt = aktuellerMitarbeiter();
    TMitarbeiterEdDlg editor(m_mitarbeiterDm, this);
    editor.zugriffsrechteVerbergen(ErsterStart);
    TMitarbeiterListForm liste(m_mitarbeiterDm, editor, this);
    liste.setBestaetigen(QStringLiteral("&Zurück"), false);
    liste.Ausfuehren();
    nachCommit();
    mitarbeiterOeffnen(gemerkt);
}

void TcrmVerwDatenDlg::cxButtonMitarbeiterDatenClick()
{
    if (m_mitarbeiterDm.VerwMitarbeiterIBQuery.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    const int id = aktuellerMitarbeiter();
    Dataset& staff = m_mitarbeiterDm.MitarbeiterIBDataSet;
    staff.close();
    staff.clearParams();
    staff.setSelectSql(QStringLiteral("select * from mitarbeiter where ID=:LIID"));
    staff.setParam(QStringLiteral("LIID"), id);
    staff.open();
    if (!staff.isEmpty()) {
        staff.edit();
        TMitarbeiterEdDlg editor(m_mitarbeiterDm, this);
        editor.zugriffsrechteVerbergen(ErsterStart);
        if (editor.exec() == QDialog::Accepted) {
            m_db.commitRetaining();
            nachCommit();
            mitarbeiterOeffnen(id);
        }
        // Accounts are stored at once, also when the staff data is cancelled.
        if (Vars)
            Vars->LoadUserMailSettings(m_db);
    }
    staff.close();
    staff.clearParams();
    staff.setSelectSql(TMitarbeiter_DM::kMitarbeiterSelect);
}

bool TcrmVerwDatenDlg::speichern(bool mitarbeiterPruefen)
{
    if (mitarbeiterPruefen && m_mitarbeiterDm.VerwMitarbeiterIBQuery.isEmpty()) {
        MsgDlg(Mitarbeiter::kMsgKeinMitarbeiter, MsgKind::Information);
        return false;
    }
    for (const auto& [spalte, edit] : m_felder)
        Fensterteile::uebernehmen(m_ds, spalte, spalte == QLatin1String("BLZ") ? BankOrte::blzText(edit->text()) : edit->text());
    const int alle = m_alle->isChecked() ? 1 : 0;
    m_ds.setValue(QStringLiteral("ALLEOBJEKTEZEIGEN"), alle);
    m_ds.post();
    m_db.commitRetaining();
    if (Vars && nr() == Vars->AktVerwNr)
        globalUebernehmen(m_ds);
    m_sicherungspunkt = false;
    return true;
}

void TcrmVerwDatenDlg::globalUebernehmen(const Dataset& ds)
{
    if (!Vars)
        return;
    Vars->VerwOrt = Fensterteile::feld(ds, QStringLiteral("VERWORT"));
    Vars->VerwStr = Fensterteile::feld(ds, QStringLiteral("VERWSTR"));
    Vars->VerwName = Fensterteile::feld(ds, QStringLiteral("VERWNAME"));
    Vars->VerwFirma = Fensterteile::feld(ds, QStringLiteral("VERWFIRMA"));
    Vars->VerwTel = Fensterteile::feld(ds, QStringLiteral("VERWTEL"));
    Vars->VerwFax = Fensterteile::feld(ds, QStringLiteral("VERWFAX"));
    Vars->VerwSteuerNummer = Fensterteile::feld(ds, QStringLiteral("STEUERNUMMER"));
    Vars->VerwFinanzamt = Fensterteile::feld(ds, QStringLiteral("FINANZAMT"));
    Vars->FaxServer = Fensterteile::feld(ds, QStringLiteral("FAXSERVER"));
    Vars->AlleObjekte = ds.value(QStringLiteral("ALLEOBJEKTEZEIGEN")).toInt() == 1 ? 1 : 0;
    Vars->MailSchalterSetzen();
}

void TcrmVerwDatenDlg::OKBtnClick()
{
    if (speichern(true))
        accept();
}

void TcrmVerwDatenDlg::AbbruchBtnClick()
{
    if (m_ds.isEditing())
        m_ds.cancel();
    if (m_sicherungspunkt) {
        try {
            m_db.execute(kZurueck);
        } catch (const DbError& e) {
            qCWarning(lcVerwDaten) << "savepoint lost:" << e.message();
        }
        m_sicherungspunkt = false;
    }
    reject();
}

bool TcrmVerwDatenDlg::geaendert() const
{
    for (const auto& [spalte, edit] : m_felder)
        if (Fensterteile::geaendert(m_ds, spalte, spalte == QLatin1String("BLZ") ? BankOrte::blzText(edit->text()) : edit->text()))
            return true;
    return (m_alle->isChecked() ? 1 : 0) != (m_ds.value(QStringLiteral("ALLEOBJEKTEZEIGEN")).toInt() == 1 ? 1 : 0);
}

void TcrmVerwDatenDlg::done(int r)
{
    if (!aenderungenSpeichern(this, m_ds, [this] { return geaendert(); }, [this] { return speichern(false); }, r))
        return; // stays open with the input
    MitarbeiterID = aktuellerMitarbeiter();
    m_mitarbeiterDm.VerwMitarbeiterIBQuery.close();
    QDialog::done(r);
}

void TcrmVerwDatenDlg::TestMailClick()
{
    QString fehler;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = EMailKonten::testMailEigenesKonto(&fehler);
    QApplication::restoreOverrideCursor();
    if (ok)
        MsgDlg(EMailKonten::kTestErfolg, MsgKind::Information);
    else
        MsgDlg(fehler, MsgKind::Error);
}

}

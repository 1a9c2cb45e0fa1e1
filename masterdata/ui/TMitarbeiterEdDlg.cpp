#include "masterdata/ui/TMitarbeiterEdDlg.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMitarbeiter_DM.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/TNewPasswordDlg.h"
#include "core/ui/TPasswordDlg.h"
#include "core/ui/WindowHooks.h"
#include "masterdata/EMailKonten.h"
#include "masterdata/ui/AenderungenSpeichern.h"
#include "masterdata/ui/Fensterteile.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

namespace {
QLabel* hinweis(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}
}

TMitarbeiterEdDlg::TMitarbeiterEdDlg(TMitarbeiter_DM& mitarbeiterDm, QWidget* parent)
    : QDialog(parent)
    , m_mitarbeiterDm(mitarbeiterDm)
    , m_ds(mitarbeiterDm.MitarbeiterIBDataSet)
    , m_konten(mitarbeiterDm.EMailKontenIBDataSet)
    , m_db(mitarbeiterDm.database())
{
    setObjectName(QStringLiteral("MitarbeiterEdDlg"));
    setWindowTitle(QStringLiteral("Mitarbeiter Daten"));
    const Fensterteile::Leiste leiste = Fensterteile::editorLeiste(this, 528);
    QBoxLayout* bar = leiste.layout;
    m_ok = leiste.ok;
    m_abbruch = leiste.abbruch;
    m_hilfe = leiste.hilfe;

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("cxPageControl1"));

    // "Mitarbeiter"
    auto* seite1 = new QWidget(m_pages);
    seite1->setObjectName(QStringLiteral("cxTabSheetMitarbeiter"));
    m_name = Fensterteile::edit(seite1, QStringLiteral("cxDBTextEditName"), 40);
    m_vorname = Fensterteile::edit(seite1, QStringLiteral("cxDBTextEditVorname"), 40);
    m_loginName = Fensterteile::edit(seite1, QStringLiteral("cxDBTextEditLoginName"), 8);
    m_tel = Fensterteile::edit(seite1, QStringLiteral("cxDBTextEditTel"), 20);
    m_handy = Fensterteile::edit(seite1, QStringLiteral("cxDBTextEditHandy"), 20);
    auto* daten = new QGridLayout;
    int r = 0;
    auto zeile = [&](const QString& text, QLineEdit* e, const QString& nach) {
        daten->addWidget(Fensterteile::label(seite1, text, e), r, 0);
        daten->addWidget(e, r, 1);
        if (!nach.isEmpty())
            daten->addWidget(new QLabel(nach, seite1), r, 2);
        ++r;
    };
    zeile(QStringLiteral("Name:"), m_name, QStringLiteral("(wie im CRM-Modul angezeigt)"));
    zeile(QStringLiteral("Vorname:"), m_vorname, {});
    zeile(QStringLiteral("Namenskürzel:"), m_loginName, QStringLiteral("(wird unter \"Angemeldet als: \" angezeigt)"));
    zeile(QStringLiteral("Tel.:"), m_tel, QStringLiteral("(Durchwahl)"));
    zeile(QStringLiteral("Mobiltel.:"), m_handy, {});
    daten->setColumnMinimumWidth(1, 220);

    auto* kennwortBox = new QGroupBox(QStringLiteral("Kennwort"), seite1);
    kennwortBox->setObjectName(QStringLiteral("cxGroupBoxKennwort"));
    m_kennwortJa = new QRadioButton(QStringLiteral("&Ja, bei jedem Start Kennwort abfragen"), kennwortBox);
    m_kennwortJa->setObjectName(QStringLiteral("cxRadioButtonKennwortJa"));
    m_kennwortNein = new QRadioButton(QStringLiteral("&Nein, ein Kennwortschutz wird nicht benötigt"), kennwortBox);
    m_kennwortNein->setObjectName(QStringLiteral("cxRadioButtonKennwortNein"));
    m_kennwortButton = new QPushButton(QStringLiteral("Kennwort eingeben/ändern"), kennwortBox);
    m_kennwortButton->setObjectName(QStringLiteral("cxButtonKennwort"));
    m_kennwortButton->setAutoDefault(false);
    auto* kl = new QVBoxLayout(kennwortBox);
    kl->addWidget(hinweis(kennwortBox, QStringLiteral("Möchten Sie DOMVIRA durch ein Kennwort vor Zugriff durch fremde Personen sichern?")));
    kl->addWidget(m_kennwortJa);
    kl->addWidget(m_kennwortNein);
    kl->addWidget(m_kennwortButton, 0, Qt::AlignLeft);

    auto* chatBox = new QGroupBox(QStringLiteral("Chat (Textnachrichten im Netzwerk)"), seite1);
    m_nickname = Fensterteile::edit(chatBox, QStringLiteral("cxDBTextEditNickname"), 20);
    auto* cl = new QGridLayout(chatBox);
    cl->addWidget(Fensterteile::label(chatBox, QStringLiteral("Benutzername:"), m_nickname), 0, 0);
    cl->addWidget(m_nickname, 0, 1);
    cl->addWidget(hinweis(chatBox, QStringLiteral("Wenn Sie im Netzwerk Textnachrichten an andere angemeldete Mitarbeiter "
                                                  "senden oder von anderen Mitarbeitern erhalten möchten, geben Sie einen "
                                                  "Benutzernamen ein.")),
                  1, 0, 1, 2);
    auto* s1 = new QVBoxLayout(seite1);
    s1->addLayout(daten);
    s1->addWidget(kennwortBox);
    s1->addWidget(chatBox);
    s1->addStretch();
    m_pages->addTab(seite1, QStringLiteral("Mitarbeiter"));

    // "E-Mail Konto konfigurieren"
    auto* seite2 = new QWidget(m_pages);
    seite2->setObjectName(QStringLiteral("cxTabSheetEMail"));
    m_direkt = new QRadioButton(QStringLiteral("E-Mails aus Domvira direkt versenden . E-Mails im CRM-Modul empfangen und versenden."), seite2);
    m_direkt->setObjectName(QStringLiteral("cxRadioButtonDirekt"));
    m_kontenGrid = Fensterteile::grid(seite2, QStringLiteral("cxGridEMailKonten"), m_konten);
    m_kontenGrid->setMinimumHeight(110);
    m_kontoNeu = new QPushButton(QStringLiteral("Neues E-Mail Konto"), seite2);
    m_kontoNeu->setObjectName(QStringLiteral("cxButtonEMailKontoNeu"));
    m_kontoBearbeiten = new QPushButton(QStringLiteral("E-Mail Konto bearbeiten"), seite2);
    m_kontoBearbeiten->setObjectName(QStringLiteral("cxButtonEMailKontoBearbeiten"));
    m_kontoEntfernen = new QPushButton(QStringLiteral("E-Mail Konto entfernen"), seite2);
    m_kontoEntfernen->setObjectName(QStringLiteral("cxButtonEMailKontoEntfernen"));
    m_testMail = new QPushButton(QStringLiteral("Test E-Mail versenden"), seite2);
    m_testMail->setObjectName(QStringLiteral("TestMailBtn"));
    m_testMail->setToolTip(QStringLiteral("Sendet eine Test-E-Mail über das markierte Konto an dessen Adresse"));
    // Typed or chosen with the folder button; a typed folder is made when saved.
    m_emailPfad = Fensterteile::edit(seite2, QStringLiteral("cxDBTextEditEMailPfad"), 256);
    m_dirButton = new QPushButton(QStringLiteral("..."), seite2);
    m_dirButton->setObjectName(QStringLiteral("DirButton"));
    m_dirButton->setToolTip(QStringLiteral("Ordner auswählen"));
    m_dirButton->setFixedWidth(m_dirButton->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    m_outlook = new QRadioButton(QStringLiteral("Microsoft Outlook verwenden  (Standard-Konto, siehe Systemsteuerung E-Mail "
                                                "oder Outlook-Extras-E-Mail Konten)"),
                                 seite2);
    m_outlook->setObjectName(QStringLiteral("cxRadioButtonOutlook"));
    m_email = Fensterteile::edit(seite2, QStringLiteral("cxDBTextEditEMail"), 80);
    m_outlookStart = new QCheckBox(QStringLiteral("Microsoft Outlook starten, nachdem EMails mit Domvira erzeugt wurden"), seite2);
    m_outlookStart->setObjectName(QStringLiteral("cxCheckBoxOutlookStart"));
    for (QPushButton* b : {m_kontoNeu, m_kontoBearbeiten, m_kontoEntfernen, m_testMail, m_dirButton})
        b->setAutoDefault(false);
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(m_kontoNeu);
    knoepfe->addWidget(m_kontoBearbeiten);
    knoepfe->addWidget(m_kontoEntfernen);
    knoepfe->addWidget(m_testMail);
    knoepfe->addStretch();
    auto* konten = new QHBoxLayout;
    konten->addWidget(m_kontenGrid, 1);
    konten->addLayout(knoepfe);
    auto* pfad = new QHBoxLayout;
    pfad->addWidget(m_emailPfad, 1);
    pfad->addWidget(m_dirButton);
    auto* mail = new QHBoxLayout;
    mail->addWidget(Fensterteile::label(seite2, QStringLiteral("E-Mail:"), m_email));
    mail->addWidget(m_email, 1);
    mail->addWidget(new QLabel(QStringLiteral("(Ihre eigene E-Mail Adresse, wie in Outlook konfiguriert)"), seite2));
    auto* s2 = new QVBoxLayout(seite2);
    s2->addWidget(m_direkt);
    s2->addLayout(konten);
    s2->addWidget(hinweis(seite2, QStringLiteral("Lokaler Ordner, in dem die abgeholten E-Mails gespeichert werden (nur mit CRM-Modul):")));
    s2->addLayout(pfad);
    s2->addSpacing(8);
    s2->addWidget(m_outlook);
    s2->addLayout(mail);
    s2->addWidget(m_outlookStart);
    s2->addStretch();
    auto* mailArt = new QButtonGroup(this);
    mailArt->addButton(m_direkt);
    mailArt->addButton(m_outlook);
    m_pages->addTab(seite2, QStringLiteral("E-Mail Konto konfigurieren"));

    // "Zugriffsrechte"
    m_zugriffSeite = new QWidget(m_pages);
    m_zugriffSeite->setObjectName(QStringLiteral("cxTabSheetZugriff"));
    auto* zugriffBox = new QGroupBox(QStringLiteral("Mitarbeiter hat Zugriff auf:"), m_zugriffSeite);
    zugriffBox->setObjectName(QStringLiteral("cxDBRadioGroupZugriff"));
    auto* zl = new QVBoxLayout(zugriffBox);
    for (int i = 0; i < 3; ++i) {
        m_zugriff[i] = new QRadioButton(TMitarbeiter_DM::ZugriffText(i), zugriffBox);
        m_zugriff[i]->setObjectName(QStringLiteral("cxRadioZugriff%1").arg(i));
        zl->addWidget(m_zugriff[i]);
    }
    auto* s3 = new QVBoxLayout(m_zugriffSeite);
    s3->addWidget(zugriffBox);
    s3->addStretch();
    m_pages->addTab(m_zugriffSeite, QStringLiteral("Zugriffsrechte"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(m_pages);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The password dialogs of the program.
    m_kennwort.altesKennwortPruefen = [this](const QString& gespeichert) {
        TPasswordDlg dlg(this);
        return dlg.Abfrage(true, false, gespeichert);
    };
    m_kennwort.neuesKennwortAbfragen = [this]() -> std::optional<QString> {
        TNewPasswordDlg dlg(this);
        dlg.Administrator = false;
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        return dlg.NeuesKennwort;
    };

    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, [this] {
        if (m_ds.isEditing())
            m_ds.cancel();
        reject();
    });
    connect(m_kennwortJa, &QRadioButton::toggled, this, [this](bool on) {
        if (!on || !m_kennwortBereit)
            return;
        m_kennwort.jaWaehlen();
        kennwortKnopfSetzen();
    });
    connect(m_kennwortNein, &QRadioButton::toggled, this, [this](bool on) {
        if (!on || !m_kennwortBereit)
            return;
        if (!m_kennwort.neinWaehlen()) {
            QSignalBlocker b(m_kennwortJa);
            m_kennwortJa->setChecked(true);
        }
        kennwortKnopfSetzen();
    });
    connect(m_kennwortButton, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] {
        m_kennwort.aendern();
        kennwortKnopfSetzen();
    }));
    connect(m_kontoNeu, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { NeuesKontoClick(); }));
    connect(m_kontoBearbeiten, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { KontoBearbeitenClick(); }));
    connect(m_kontenGrid, &QTableView::doubleClicked, this, Fensterteile::geschuetzt(this, [this] { KontoBearbeitenClick(); }));
    connect(m_kontoEntfernen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { cxButtonEMailKontoEntfernenClick(); }));
    connect(m_testMail, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { TestMailClick(); }));
    connect(m_dirButton, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { DirButtonClick(); }));
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        bool erlaubt = true;
        if (m_pages->widget(index) == m_zugriffSeite)
            Fensterteile::ausfuehren(this, [&] { erlaubt = AdminKennwortPruefen(m_db, this); });
        if (m_pages->widget(index) == m_zugriffSeite && !erlaubt) {
            QSignalBlocker b(m_pages);
            m_pages->setCurrentIndex(m_letzteSeite);
            return;
        }
        m_letzteSeite = index;
    });
    Fensterteile::zeileVerbinden(m_kontenGrid, m_konten);
    TVars::ApplyVistaLook(this);
    m_outlookStart->setChecked(Vars && Vars->OutlookEMailStart);
}

void TMitarbeiterEdDlg::zugriffsrechteVerbergen(bool verbergen)
{
    m_pages->setTabVisible(m_pages->indexOf(m_zugriffSeite), !verbergen);
}

void TMitarbeiterEdDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    {
        QSignalBlocker b(m_pages);
        m_pages->setCurrentIndex(0);
        m_letzteSeite = 0;
    }
    m_name->setText(Fensterteile::feld(m_ds, QStringLiteral("NAME")));
    m_vorname->setText(Fensterteile::feld(m_ds, QStringLiteral("VORNAME")));
    m_loginName->setText(Fensterteile::feld(m_ds, QStringLiteral("LOGINNAME")));
    m_tel->setText(Fensterteile::feld(m_ds, QStringLiteral("TEL")));
    m_handy->setText(Fensterteile::feld(m_ds, QStringLiteral("HANDY")));
    m_nickname->setText(Fensterteile::feld(m_ds, QStringLiteral("NICKNAME")));
    m_emailPfad->setText(Fensterteile::feld(m_ds, QStringLiteral("EMAILPFAD")));
    m_email->setText(Fensterteile::feld(m_ds, QStringLiteral("EMAIL")));
    const int zugriff = m_ds.isNull(QStringLiteral("ZUGRIFF")) ? 2 : m_ds.value(QStringLiteral("ZUGRIFF")).toInt();
    m_zugriff[std::clamp(zugriff, 0, 2)]->setChecked(true);
    m_nickBeimOeffnen = m_nickname->text();
    m_name->setFocus();

    const bool installiert = OutlookInstalliert();
    m_outlook->setEnabled(installiert);
    m_outlookStart->setEnabled(installiert);
    if (installiert && Fensterteile::feld(m_ds, QStringLiteral("MAILOUTLOOK")) == QLatin1String("J"))
        m_outlook->setChecked(true);
    else
        m_direkt->setChecked(true);
    KennwortAnzeigen();
    kontenOeffnen();
}

void TMitarbeiterEdDlg::KennwortAnzeigen()
{
    m_kennwortBereit = false;
    m_kennwort.anzeigen(m_ds.value(QStringLiteral("CPPW")).toString());
    (m_kennwort.ja() ? m_kennwortJa : m_kennwortNein)->setChecked(true);
    kennwortKnopfSetzen();
    m_kennwortBereit = true;
}

void TMitarbeiterEdDlg::kennwortKnopfSetzen()
{
    m_kennwortButton->setEnabled(m_kennwort.ja());
}

void TMitarbeiterEdDlg::kontenOeffnen(int positionId)
{
    m_konten.close();
    m_konten.setParam(QStringLiteral("ID"), m_ds.value(QStringLiteral("ID")));
    m_konten.open();
    Fensterteile::spaltenSetzen(m_kontenGrid, m_konten,
                                {{QStringLiteral("EMAIL"), QStringLiteral("E-Mail Adresse")}, {QStringLiteral("NAME"), QStringLiteral("Name")}});
    if (positionId < 0 || !m_konten.locate(QStringLiteral("ID"), positionId))
        if (!m_konten.isEmpty())
            m_konten.first();
}

bool TMitarbeiterEdDlg::kontoEditor(bool standardZeigen)
{
    const WindowHooks::EmailKontenEditor& editor = WindowHooks::emailKontenEditor();
    if (!editor) {
        if (m_konten.isEditing())
            m_konten.cancel();
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("E-Mail Konto")), MsgKind::Information);
        return false;
    }
    return editor(m_konten, standardZeigen, this);
}

void TMitarbeiterEdDlg::NeuesKontoClick()
{
    const bool hatKonten = !m_konten.isEmpty();
    m_konten.append();
    EMailKonten::neueWerte(m_konten, m_ds.value(QStringLiteral("ID")).toInt(), int(m_db.genId(QStringLiteral("EMAIL_KONTEN_ID_GEN"))));
    kontoEditor(hatKonten);
    if (m_konten.isEditing())
        m_konten.cancel();
    m_db.commitRetaining();
}

void TMitarbeiterEdDlg::KontoBearbeitenClick()
{
    if (m_konten.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    m_konten.edit();
    kontoEditor(m_konten.recordCount() > 1);
    if (m_konten.isEditing())
        m_konten.cancel();
    m_db.commitRetaining();
}

void TMitarbeiterEdDlg::cxButtonEMailKontoEntfernenClick()
{
    if (m_konten.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    if (MsgDlg(EMailKonten::kMsgEntfernen, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    const int id = m_konten.value(QStringLiteral("ID")).toInt();
    const QString adresse = Fensterteile::feld(m_konten, QStringLiteral("EMAIL"));
    EMailKonten::entfernen(m_db, id, Fensterteile::feld(m_ds, QStringLiteral("EMAILPFAD")), adresse);
    kontenOeffnen();
}

void TMitarbeiterEdDlg::DirButtonClick()
{
    const QString alt = m_emailPfad->text().trimmed();
    QString neu;
    if (!TVars::SelectFolder(QStringLiteral("Verzeichnis auswählen"), alt, true, neu))
        return;
    if (!TVars::CheckMailFolder(neu))
        return;
    if (!alt.isEmpty() && alt.compare(neu, Qt::CaseInsensitive) != 0)
        MsgDlg(Mitarbeiter::ordnerHinweis(alt, neu), MsgKind::Information);
    m_emailPfad->setText(neu);
}

bool TMitarbeiterEdDlg::speichern()
{
    const bool outlook = m_outlook->isChecked();
    const Mitarbeiter::Eingaben e{m_loginName->text(), m_kennwort.ja(), m_kennwort.gesetzt(), outlook, m_email->text()};
    if (const auto f = Mitarbeiter::speichernPruefen(e)) {
        MsgDlg(f->text, MsgKind::Information);
        switch (f->feld) {
        case Mitarbeiter::Fehler::Namenskuerzel:
            m_pages->setCurrentIndex(0);
            m_loginName->setFocus();
            break;
        case Mitarbeiter::Fehler::KennwortButton:
            m_pages->setCurrentIndex(0);
            m_kennwortButton->setFocus();
            break;
        case Mitarbeiter::Fehler::EMail:
            m_pages->setCurrentIndex(1);
            m_email->setFocus();
            break;
        }
        return false;
    }
    Fensterteile::uebernehmen(m_ds, QStringLiteral("NAME"), m_name->text());
    Fensterteile::uebernehmen(m_ds, QStringLiteral("VORNAME"), m_vorname->text());
    // Both names are required by the table.
    for (const auto& [feld, text, edit] : {std::tuple{QStringLiteral("NAME"), QStringLiteral("Bitte geben Sie einen Namen ein."), m_name},
                                           std::tuple{QStringLiteral("VORNAME"), QStringLiteral("Bitte geben Sie einen Vornamen ein."), m_vorname}}) {
        if (m_ds.value(feld).toString().isEmpty()) {
            MsgDlg(text, MsgKind::Information);
            m_pages->setCurrentIndex(0);
            edit->setFocus();
            return false;
        }
    }
    // The mail folder: the typed one, made when missing; without one the default.
    QString ordner = m_emailPfad->text().trimmed();
    if (ordner.isEmpty())
        ordner = Mitarbeiter::standardMailOrdner(UserDatenPfad, m_ds.value(QStringLiteral("ID")).toInt());
    if (Fensterteile::geaendert(m_ds, QStringLiteral("EMAILPFAD"), ordner)) {
        QString fehler;
        const QString angelegt = Mitarbeiter::mailOrdnerAnlegen(ordner, &fehler);
        if (angelegt.isEmpty() || !TVars::CheckMailFolder(angelegt)) {
            if (!fehler.isEmpty())
                MsgDlg(fehler, MsgKind::Information);
            m_pages->setCurrentIndex(1);
            m_emailPfad->setFocus();
            return false;
        }
        ordner = angelegt;
    }
    m_emailPfad->setText(ordner);
    Fensterteile::uebernehmen(m_ds, QStringLiteral("LOGINNAME"), m_loginName->text());
    Fensterteile::uebernehmen(m_ds, QStringLiteral("TEL"), m_tel->text());
    Fensterteile::uebernehmen(m_ds, QStringLiteral("HANDY"), m_handy->text());
    Fensterteile::uebernehmen(m_ds, QStringLiteral("NICKNAME"), m_nickname->text());
    Fensterteile::uebernehmen(m_ds, QStringLiteral("EMAILPFAD"), m_emailPfad->text());
    Fensterteile::uebernehmen(m_ds, QStringLiteral("EMAIL"), m_email->text());
    m_ds.setValue(QStringLiteral("CPPW"), m_kennwort.gesetzt() ? QVariant(m_kennwort.wert()) : QVariant());
    for (int i = 0; i < 3; ++i)
        if (m_zugriff[i]->isChecked())
            m_ds.setValue(QStringLiteral("ZUGRIFF"), i);
    if (outlook) {
        m_ds.setValue(QStringLiteral("MAILOUTLOOK"), QStringLiteral("J"));
    } else {
        m_ds.setValue(QStringLiteral("MAILOUTLOOK"), QStringLiteral("N"));
        // Sent mail goes out from the account selected in the list.
        if (!m_konten.isEmpty())
            Fensterteile::setzen(m_ds, QStringLiteral("EMAIL"), Fensterteile::feld(m_konten, QStringLiteral("EMAIL")));
    }
    m_ds.post();
    // The logged-in staff member sends, fetches and files with what was saved at
    // once: access, mail folder, the chosen account and whether mail can go out.
    if (Vars && m_ds.value(QStringLiteral("ID")).toInt() == Vars->AktMitarbeiterID)
        Vars->LoadUserMailSettings(m_db);
    if (m_nickBeimOeffnen.trimmed().isEmpty() && !m_nickname->text().trimmed().isEmpty())
        MsgDlg(Mitarbeiter::kMsgChat, MsgKind::Information);
    return true;
}

void TMitarbeiterEdDlg::OKBtnClick()
{
    if (speichern())
        accept();
}

bool TMitarbeiterEdDlg::geaendert() const
{
    if (m_ds.state() == Dataset::State::Insert)
        return true;
    const QList<QPair<QString, QLineEdit*>> felder = {
        {QStringLiteral("NAME"), m_name},        {QStringLiteral("VORNAME"), m_vorname},   {QStringLiteral("LOGINNAME"), m_loginName},
        {QStringLiteral("TEL"), m_tel},          {QStringLiteral("HANDY"), m_handy},       {QStringLiteral("NICKNAME"), m_nickname},
        {QStringLiteral("EMAILPFAD"), m_emailPfad}, {QStringLiteral("EMAIL"), m_email}};
    for (const auto& [feld, edit] : felder)
        if (Fensterteile::geaendert(m_ds, feld, edit->text()))
            return true;
    return m_kennwort.wert() != m_ds.value(QStringLiteral("CPPW")).toString().trimmed()
        && !(m_kennwort.wert().isEmpty() && m_ds.value(QStringLiteral("CPPW")).toString().trimmed().isEmpty());
}

void TMitarbeiterEdDlg::done(int r)
{
    if (Vars) {
        Vars->OutlookEMailStart = m_outlookStart->isChecked();
        if (!UserDatenPfad.isEmpty())
            IniFile(UserDatenPfad + QStringLiteral("DOMV.INI"))
                .writeBool(QStringLiteral("Voreinstellungen"), QStringLiteral("OutlookEMailStart"), Vars->OutlookEMailStart);
    }
    if (r != Accepted && !aenderungenSpeichern(this, m_ds, [this] { return geaendert(); }, [this] { return speichern(); }, r))
        return; // stays open with the input
    m_konten.close();
    QDialog::done(r);
}

void TMitarbeiterEdDlg::TestMailClick()
{
    if (m_konten.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    QString fehler;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = EMailKonten::testMailSenden(m_konten, m_email->text(), &fehler);
    QApplication::restoreOverrideCursor();
    if (ok)
        MsgDlg(EMailKonten::kTestErfolg, MsgKind::Information);
    else
        MsgDlg(fehler, MsgKind::Error);
}

}

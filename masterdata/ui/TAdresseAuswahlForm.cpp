#include "masterdata/ui/TAdresseAuswahlForm.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_2.h"
#include "masterdata/ui/Fensterteile.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

using Adressauswahl::Seite;

namespace {
const QString kAlle = QStringLiteral("[alle]");
const QString kAlleKategorien = QStringLiteral("Alle Kategorien");

struct Spalte {
    const char* feld;
    const char* titel;
};
// The columns each page shows, in their order.
QList<Spalte> spalten(Seite s)
{
    switch (s) {
    case Seite::Bewohner:
        return {{"NAMEN", "Name"}, {"BEMAIL", "E-Mail"}, {"ONR", "Obj."}, {"KNR", "Einheit"}, {"BSTR", "Str."}, {"BPLZORT", "Ort"}};
    case Seite::Eigentuemer:
        return {{"NAMEN", "Name"}, {"EEMAIL", "E-Mail"}, {"ONR", "Obj."}, {"KNR", "Einheit"}, {"ESTR", "Str."}, {"EPLZORT", "Ort"}};
    case Seite::Kontakte:
        return {{"NAMEN", "Name"}, {"BRANCHE", "Kategorie"}, {"EMAIL", "E-Mail"}, {"STRASSE", "Str."}, {"PLZORT", "Ort"}};
    case Seite::Mitarbeiter:
        return {{"NAMEN", "Name"}, {"EMAIL", "E-Mail"}};
    }
    return {};
}

QString v(const Dataset& ds, const char* feld)
{
    return ds.value(QString::fromLatin1(feld)).toString().trimmed();
}
}

TAdresseAuswahlForm::TAdresseAuswahlForm(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("AdresseAuswahlForm"));
    setWindowTitle(QStringLiteral("Adressen"));
    const QSize maxi(961, 643);
    const QRect schirm = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 1280, 1024);
    setMinimumSize(std::min(maxi.width(), schirm.width() - 40), std::min(maxi.height(), schirm.height() - 60));
    setMaximumSize(maxi);
    const char* namen[4] = {"BewohnerIBQuery", "EigentuemerIBQuery", "KontakteIBQuery", "MitarbeiterIBQuery"};
    // Tenants, owners and contacts of every house: each page shows a screen at
    // once and reads the rest on the event loop.
    for (int i = 0; i < 4; ++i) {
        m_listen[size_t(i)] = std::make_unique<Dataset>(db, QString::fromLatin1(namen[i]));
        m_listen[size_t(i)]->setFetchInPages(kErsteZeilen);
    }
    m_listen[size_t(Seite::Bewohner)]->setTextHandler(QStringLiteral("KNR"),
                                                       [](Dataset&, int, const QVariant& x) { return TVars::KNRToStr(x.toInt()); });
    m_listen[size_t(Seite::Eigentuemer)]->setTextHandler(QStringLiteral("KNR"),
                                                          [](Dataset&, int, const QVariant& x) { return TVars::KNRToStr(x.toInt()); });
    for (Seite s : {Seite::Bewohner, Seite::Eigentuemer})
        m_listen[size_t(s)]->setDisplayFormat(QStringLiteral("ONR"), QStringLiteral("000"));

    auto* v = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_auswahl = Fensterteile::barButton(bar, this, QStringLiteral("dxBarButtonAuswahl"), QStringLiteral("&Auswahl"));
    m_auswahl->setToolTip(QStringLiteral("Auswahl"));
    m_abbruch = Fensterteile::barButton(bar, this, QStringLiteral("dxBarButtonAbbruch"), QStringLiteral("Abbruch"));
    m_bearbeiten = Fensterteile::barButton(bar, this, QStringLiteral("dxBarButtonBearbeiten"), QStringLiteral("Bearbeiten"));
    m_bearbeiten->setToolTip(QStringLiteral("Datensatz bearbeiten"));
    m_neu = Fensterteile::barButton(bar, this, QStringLiteral("dxBarButtonNeu"), QStringLiteral("Neu"));
    m_neu->setToolTip(QStringLiteral("Neuen Kontakt anlegen"));
    // House filter and search in a second row, so that the bar fits the window's width.
    auto* filter = new QHBoxLayout;
    m_hausLabel = new QLabel(QStringLiteral("Objekt: "), this);
    filter->addWidget(m_hausLabel);
    m_haus = new QComboBox(this);
    m_haus->setObjectName(QStringLiteral("Objekte"));
    m_haus->setMinimumWidth(220);
    filter->addWidget(m_haus, 1);
    m_objekte = Fensterteile::barButton(filter, this, QStringLiteral("dxBarButtonObjekte"), QStringLiteral("Objekte"));
    m_objekte->setToolTip(QStringLiteral("Objekt auswählen"));
    filter->addSpacing(12);
    filter->addWidget(new QLabel(QStringLiteral("Suche: "), this));
    m_suche = new QLineEdit(this);
    m_suche->setObjectName(QStringLiteral("cxBarEditItemSuche"));
    m_suche->setMinimumWidth(180);
    filter->addWidget(m_suche, 1);
    auto* suchen = Fensterteile::barButton(filter, this, QStringLiteral("dxBarButtonSuchen"), QStringLiteral("Suchen"));
    // The staff member's address book (CardDAV) or a vCard file, through the CRM's import.
    m_outlook = Fensterteile::barButton(bar, this, QStringLiteral("dxBarButtonOutlook"), QStringLiteral("Adressbuch"));
    m_outlook->setToolTip(QStringLiteral("Aus dem Adressbuch importieren"));
    auto* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();
    v->addLayout(bar);
    v->addLayout(filter);

    m_kategorie = new QComboBox;
    m_kategorie->setObjectName(QStringLiteral("cxComboBoxKategorie"));
    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(QStringLiteral("cxPageControlAdressen"));
    m_seiten->addTab(seite(Seite::Bewohner, QStringLiteral("cxTabSheetBewohner")), QStringLiteral("&Bewohner"));
    m_seiten->addTab(seite(Seite::Eigentuemer, QStringLiteral("cxTabSheetEigentuemer")), QStringLiteral("Eigentümer"));
    m_seiten->addTab(seite(Seite::Kontakte, QStringLiteral("cxTabSheetKontakte")), QStringLiteral("Kontakte/Lieferanten"));
    m_seiten->addTab(seite(Seite::Mitarbeiter, QStringLiteral("cxTabSheetMitarbeiter")), QStringLiteral("Mitarbeiter"));
    v->addWidget(m_seiten, 1);

    connect(m_auswahl, &QPushButton::clicked, this, [this] {
        if (Modus == 0)
            reject();
        else
            AuswahlClick();
    });
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_bearbeiten, &QPushButton::clicked, this, [this] { bearbeiten(); });
    connect(m_neu, &QPushButton::clicked, this, [this] { neuerKontakt(); });
    connect(m_haus, &QComboBox::currentIndexChanged, this, [this] {
        if (m_angezeigt && aktiveSeite() != Seite::Mitarbeiter)
            listeLaden();
    });
    connect(m_objekte, &QPushButton::clicked, this, [this] { TVars::HausComboSelect(m_haus); });
    connect(m_suche, &QLineEdit::textEdited, this, [this](const QString& t) { m_suchText = t; });
    connect(m_suche, &QLineEdit::editingFinished, this, [this] {
        if (m_angezeigt)
            listeLaden();
    });
    connect(suchen, &QPushButton::clicked, this, [this] { sucheSetzen(m_suchText); });
    connect(m_outlook, &QPushButton::clicked, this, [this] {
        QVariantMap f;
        WindowRegistry::instance().open(QStringLiteral("TFormOutlook_Contacts_sync"), f, QStringLiteral("Adressbuch"));
        listeLaden();
    });
    connect(m_kategorie, &QComboBox::currentIndexChanged, this, [this] {
        if (m_angezeigt && aktiveSeite() == Seite::Kontakte)
            listeLaden();
    });
    connect(m_seiten, &QTabWidget::currentChanged, this, [this] { seiteGewechselt(); });
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(538); });
}

TAdresseAuswahlForm::~TAdresseAuswahlForm()
{
    IniFile ini(TVars::DomvIniFileName());
    ini.writeInteger(QStringLiteral("CRM"), QStringLiteral("ADRESSEN_ONR"), m_haus->currentIndex() > 0 ? hausNr() : -1);
    ini.writeInteger(QStringLiteral("Kontakte"), QStringLiteral("Kategorie"), std::max(0, m_kategorie->currentIndex()));
}

QWidget* TAdresseAuswahlForm::seite(Seite s, const QString& name)
{
    auto* w = new QWidget(this);
    w->setObjectName(name);
    auto* l = new QVBoxLayout(w);
    Dataset& ds = *m_listen[size_t(s)];
    auto* g = new QTableView(w);
    g->setObjectName(QStringLiteral("cxGrid") + name.mid(10));
    g->setModel(&ds);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setAlternatingRowColors(true);
    g->verticalHeader()->hide();
    m_grids[size_t(s)] = g;
    l->addWidget(g, 1);
    connect(&ds, &QAbstractItemModel::modelReset, g, [g, &ds, s] {
        const QList<Spalte> sp = spalten(s);
        QStringList shown;
        for (const Spalte& x : sp)
            shown << QString::fromLatin1(x.feld);
        for (int c = 0; c < ds.columnCount(); ++c)
            g->setColumnHidden(c, !shown.contains(ds.fieldNames().value(c), Qt::CaseInsensitive));
        for (int i = 0; i < sp.size(); ++i) {
            const int c = ds.fieldIndex(QString::fromLatin1(sp[i].feld));
            if (c < 0)
                continue;
            ds.setCaption(ds.fieldNames().value(c), QString::fromUtf8(sp[i].titel));
            g->horizontalHeader()->moveSection(g->horizontalHeader()->visualIndex(c), i);
        }
        g->resizeColumnsToContents();
        if (ds.currentRow() >= 0)
            g->selectRow(ds.currentRow());
    });
    connect(g, &QTableView::doubleClicked, this, [this] { doppelklick(); });
    connect(&ds, &Dataset::currentChanged, this, [this] { panelAktualisieren(); });
    if (s != Seite::Mitarbeiter) {
        auto* panel = new QWidget(w);
        auto* pl = new QHBoxLayout(panel);
        pl->setContentsMargins(0, 0, 0, 0);
        m_info[size_t(s)] = new QLabel(panel);
        m_info[size_t(s)]->setObjectName(QStringLiteral("cxLabelInfo") + name.mid(10));
        m_info[size_t(s)]->setStyleSheet(QStringLiteral("font-weight: bold; color: grey"));
        pl->addWidget(m_info[size_t(s)], 1);
        m_telefone[size_t(s)] = new QLabel(panel);
        m_telefone[size_t(s)]->setObjectName(QStringLiteral("cxLabelTelefon") + name.mid(10));
        // Always rich text: a line without any number is entities alone.
        m_telefone[size_t(s)]->setTextFormat(Qt::RichText);
        m_telefone[size_t(s)]->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        connect(m_telefone[size_t(s)], &QLabel::linkActivated, this, [this](const QString& n) { telefonGeklickt(n); });
        pl->addWidget(m_telefone[size_t(s)]);
        if (s == Seite::Kontakte) {
            pl->addWidget(new QLabel(QStringLiteral("Kategorie:"), panel));
            pl->addWidget(m_kategorie);
        }
        l->addWidget(panel);
    }
    // The grid's selection is the dataset's current row.
    connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, g, [&ds](const QModelIndex& cur) {
        if (cur.isValid() && cur.row() != ds.currentRow())
            ds.setCurrentRow(cur.row());
    });
    return w;
}

Seite TAdresseAuswahlForm::aktiveSeite() const
{
    QWidget* w = m_seiten->currentWidget();
    for (int i = 0; i < 4; ++i)
        if (w && w->isAncestorOf(m_grids[size_t(i)]))
            return Seite(i);
    return Seite::Bewohner;
}

void TAdresseAuswahlForm::seiteZeigen(Seite s)
{
    for (int i = 0; i < m_seiten->count(); ++i)
        if (m_seiten->widget(i)->isAncestorOf(m_grids[size_t(s)]))
            m_seiten->setCurrentIndex(i);
}

int TAdresseAuswahlForm::hausNr() const
{
    if (Modus >= 5 && Modus <= 7)
        return ONR;
    return m_haus->currentIndex() > 0 ? TVars::HausNrAusText(m_haus->currentText()) : -1;
}

void TAdresseAuswahlForm::listeLaden()
{
    const Seite s = aktiveSeite();
    Adressauswahl::Filter f;
    f.modus = Modus;
    f.haus = hausNr();
    f.kategorie = m_kategorie->currentIndex() > 0 ? m_kategorie->currentText() : QString();
    f.suche = m_suche->text();
    Dataset& ds = *m_listen[size_t(s)];
    ds.close();
    ds.setSelectSql(Adressauswahl::select(s, f));
    ds.clearParams();
    const SqlParams p = Adressauswahl::parameter(s, f);
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
    panelAktualisieren();
}

void TAdresseAuswahlForm::sucheSetzen(const QString& text)
{
    m_suchText = text;
    m_suche->setText(text);
    listeLaden();
}

void TAdresseAuswahlForm::seiteGewechselt()
{
    const Seite s = aktiveSeite();
    m_letzteSeite = int(s);
    m_neu->setVisible(s == Seite::Kontakte);
    m_bearbeiten->setVisible(s != Seite::Mitarbeiter);
    if (m_angezeigt && !m_listen[size_t(s)]->isOpen())
        listeLaden();
    m_grids[size_t(s)]->setFocus();
}

void TAdresseAuswahlForm::panelAktualisieren()
{
    const Seite s = aktiveSeite();
    if (s == Seite::Mitarbeiter || !m_info[size_t(s)])
        return;
    const Dataset& ds = *m_listen[size_t(s)];
    if (!ds.isOpen() || ds.isEmpty()) {
        m_info[size_t(s)]->clear();
        m_telefone[size_t(s)]->clear();
        return;
    }
    QStringList tel;
    const char* const felder[3][4] = {{"BTEL", "BTEL2", "BHANDY", "BFAX"}, {"ETEL1", "ETEL2", "EHANDY", "EFAX"}, {"TEL1", "TEL2", "MOBIL", "FAX"}};
    const char* const titel[3] = {"Tel. 1:", "Tel. 2:", "Mobil:"};
    for (int i = 0; i < 3; ++i) {
        const QString n = v(ds, felder[int(s)][i]);
        tel << QString::fromLatin1(titel[i]) + u' '
                + (n.isEmpty() ? QString() : QStringLiteral("<a href=\"%1\">%1</a>").arg(n.toHtmlEscaped()));
    }
    tel << QStringLiteral("Fax: ") + v(ds, felder[int(s)][3]).toHtmlEscaped();
    m_telefone[size_t(s)]->setText(tel.join(QStringLiteral("&nbsp;&nbsp;")));
    QString info;
    if (s == Seite::Bewohner)
        info = Adressauswahl::bewohnerInfo(ds.value(QStringLiteral("ONR")).toInt(), ds.value(QStringLiteral("KNR")).toInt(), v(ds, "BNAME"),
                                           v(ds, "BVNAME"), v(ds, "BNAME2"), v(ds, "BVNAME2"));
    else if (s == Seite::Eigentuemer)
        info = Adressauswahl::eigentuemerInfo(ds.value(QStringLiteral("ONR")).toInt(), ds.value(QStringLiteral("KNR")).toInt(),
                                              v(ds, "ENAME"), v(ds, "EVNAME"), v(ds, "ENAME2"), v(ds, "EVNAME2"));
    else
        info = Adressauswahl::kontaktInfo(v(ds, "NAME"), v(ds, "VORNAME"), v(ds, "ZUSATZ"));
    m_info[size_t(s)]->setText(info);
}

QString TAdresseAuswahlForm::aktuellerName() const
{
    const Seite s = aktiveSeite();
    const Dataset& ds = *m_listen[size_t(s)];
    return v(ds, s == Seite::Bewohner ? "BNAME" : s == Seite::Eigentuemer ? "ENAME" : "NAME");
}

void TAdresseAuswahlForm::AuswahlClick()
{
    ONR = ENR = BewKNR = EigKNR = LiefKNR = -1;
    const Seite s = aktiveSeite();
    const Dataset& ds = *m_listen[size_t(s)];
    if (!ds.isOpen() || ds.isEmpty()) {
        TVars::MsgDlg(QStringLiteral("Liste ist leer. Auswahl nicht möglich."), MsgKind::Information);
        return;
    }
    Name = aktuellerName();
    QString mail;
    QStringList telefone;
    switch (s) {
    case Seite::Bewohner:
    case Seite::Eigentuemer: {
        const bool bew = s == Seite::Bewohner;
        ONR = ds.value(QStringLiteral("ONR")).toInt();
        const int knr = ds.value(QStringLiteral("KNR")).toInt();
        (bew ? BewKNR : EigKNR) = knr;
        bool frueher = false;
        TVars::SplitPersonKNR(knr, frueher, ENR);
        mail = v(ds, bew ? "BEMAIL" : "EEMAIL");
        for (const char* f : bew ? std::array<const char*, 3>{"BTEL", "BTEL2", "BHANDY"} : std::array<const char*, 3>{"ETEL1", "ETEL2", "EHANDY"})
            telefone << v(ds, f);
        Info = bew ? Adressauswahl::bewohnerInfo(ONR, knr, v(ds, "BNAME"), v(ds, "BVNAME"), v(ds, "BNAME2"), v(ds, "BVNAME2"))
                   : Adressauswahl::eigentuemerInfo(ONR, knr, v(ds, "ENAME"), v(ds, "EVNAME"), v(ds, "ENAME2"), v(ds, "EVNAME2"));
        break;
    }
    case Seite::Kontakte:
        LiefKNR = ds.value(QStringLiteral("KNR")).toInt();
        mail = v(ds, "EMAIL");
        telefone << v(ds, "TEL1") << v(ds, "TEL2") << v(ds, "MOBIL");
        Info = Adressauswahl::kontaktInfo(v(ds, "NAME"), v(ds, "VORNAME"), v(ds, "ZUSATZ"));
        break;
    case Seite::Mitarbeiter:
        mail = v(ds, "EMAIL");
        Info = v(ds, "NAME");
        break;
    }
    EMailAdresse = Adressauswahl::nameMitMail(Name, mail);
    if (!m_telefonGeklickt) {
        Telefon.clear();
        for (const QString& t : telefone)
            if (!t.isEmpty()) {
                Telefon = t;
                break;
            }
    }
    accept();
}

void TAdresseAuswahlForm::telefonGeklickt(const QString& nummer)
{
    Telefon = nummer;
    if (Telefon.isEmpty())
        return;
    if (Modus == 2 || Modus == 3) {
        m_telefonGeklickt = true;
        AuswahlClick();
        m_telefonGeklickt = false;
        return;
    }
    if (Vars)
        Vars->DialOrOpen(nummer, aktuellerName());
}

void TAdresseAuswahlForm::doppelklick()
{
    const Seite s = aktiveSeite();
    if (Modus == 0 && s != Seite::Mitarbeiter)
        bearbeiten();
    else
        AuswahlClick();
}

void TAdresseAuswahlForm::bearbeiten()
{
    const Seite s = aktiveSeite();
    Dataset& ds = *m_listen[size_t(s)];
    if (!ds.isOpen() || ds.isEmpty()) {
        TVars::MsgDlg(QStringLiteral("Liste ist leer. Auswahl nicht möglich."), MsgKind::Information);
        return;
    }
    if (s == Seite::Kontakte) {
        QVariantMap f{{QStringLiteral("KNR"), ds.value(QStringLiteral("KNR"))}};
        WindowRegistry::instance().open(QStringLiteral("TLiefEdDlg"), f, QStringLiteral("Bearbeiten"));
    } else if (s == Seite::Eigentuemer) {
        QVariantMap f{{QStringLiteral("EIGNR"), ds.value(QStringLiteral("EIGNR"))}};
        WindowRegistry::instance().open(QStringLiteral("TEigEditDlg"), f, QStringLiteral("Bearbeiten"));
    } else if (s == Seite::Bewohner) {
        const int knr = ds.value(QStringLiteral("KNR")).toInt();
        bool frueher = false;
        CommandCall call;
        call.onr = ds.value(QStringLiteral("ONR")).toInt();
        TVars::SplitPersonKNR(knr, frueher, call.enr);
        call.knr = knr;
        // The unit dialog opens on the account named here, once.
        Vars->GewaehltKNR = knr;
        CommandRegistry::instance().run(QStringLiteral("WStammdatenClick"), QStringLiteral("Bearbeiten"), call);
        Vars->GewaehltKNR = 0;
    }
    listeLaden();
}

void TAdresseAuswahlForm::neuerKontakt()
{
    const int antwort = TVars::MsgDlg(QStringLiteral("Möchten Sie einen neuen Kontakt anlegen? (Ja = Kontakt, Nein = Lieferant)"),
                                      MsgKind::Confirmation, MsgButton::Yes | MsgButton::No);
    QVariantMap f{{QStringLiteral("NeuerKontakt"), true}, {QStringLiteral("Lieferant"), antwort != 6}};
    if (!WindowRegistry::instance().open(QStringLiteral("TLiefEdDlg"), f, QStringLiteral("Neu")))
        return;
    listeLaden();
    m_listen[size_t(Seite::Kontakte)]->locate(QStringLiteral("KNR"), f.value(QStringLiteral("KNR")));
}

void TAdresseAuswahlForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_angezeigt = false;
    const bool festesHaus = Modus >= 5 && Modus <= 7;
    // pages by mode
    const QList<Seite> alle{Seite::Bewohner, Seite::Eigentuemer, Seite::Kontakte, Seite::Mitarbeiter};
    QList<Seite> sichtbar = alle;
    if (Modus == 4)
        sichtbar = {Seite::Kontakte};
    else if (Modus == 5)
        sichtbar = {Seite::Bewohner};
    else if (Modus == 6)
        sichtbar = {Seite::Eigentuemer};
    else if (Modus == 7)
        sichtbar = {Seite::Bewohner, Seite::Eigentuemer};
    for (int i = 0; i < m_seiten->count(); ++i) {
        bool an = false;
        for (Seite s : sichtbar)
            an = an || m_seiten->widget(i)->isAncestorOf(m_grids[size_t(s)]);
        m_seiten->setTabVisible(i, an);
    }
    Seite start = sichtbar.first();
    if (Modus <= 3) {
        if (LiefKNR > 0)
            start = Seite::Kontakte;
        else if (ONR > 0)
            start = EigKNR > 200000 ? Seite::Eigentuemer : Seite::Bewohner;
        else
            start = Seite(m_letzteSeite);
    } else if (Modus == 7) {
        start = EigKNR > 200000 ? Seite::Eigentuemer : Seite::Bewohner;
    }
    for (QWidget* w : {static_cast<QWidget*>(m_hausLabel), static_cast<QWidget*>(m_haus), static_cast<QWidget*>(m_objekte)})
        w->setVisible(!festesHaus);
    Telefon.clear();
    EMailAdresse.clear();
    if (m_haus->count() == 0 && DM_2) {
        EntryList l;
        int haus = -1;
        DM_2->FillHausList(l, haus, -1);
        m_haus->addItem(kAlle);
        for (const ListEntry& x : l)
            m_haus->addItem(x.Text);
        const int gespeichert = IniFile(TVars::DomvIniFileName()).readInteger(QStringLiteral("CRM"), QStringLiteral("ADRESSEN_ONR"), -1);
        int index = 0;
        for (int i = 1; i < m_haus->count(); ++i)
            if (gespeichert > 0 && TVars::HausNrAusText(m_haus->itemText(i)) == gespeichert)
                index = i;
        m_haus->setCurrentIndex(index);
    }
    if (m_kategorie->count() == 0) {
        QStringList kategorien;
        if (Vars)
            Vars->LoadStatusMemo(kategorien, QStringLiteral("KATEGOR"), m_db);
        m_kategorie->addItem(kAlleKategorien);
        for (const QString& k : kategorien)
            if (!k.trimmed().isEmpty())
                m_kategorie->addItem(k.trimmed());
        const int i = IniFile(TVars::DomvIniFileName()).readInteger(QStringLiteral("Kontakte"), QStringLiteral("Kategorie"), 0);
        m_kategorie->setCurrentIndex(i >= 0 && i < m_kategorie->count() ? i : 0);
    }
    m_outlook->setVisible(WindowRegistry::instance().has(QStringLiteral("TFormOutlook_Contacts_sync")));
    m_auswahl->setText(Modus == 0 ? QStringLiteral("&Zurück") : QStringLiteral("&Auswahl"));
    m_abbruch->setVisible(Modus != 0);
    for (Dataset* ds : {m_listen[0].get(), m_listen[1].get(), m_listen[2].get(), m_listen[3].get()})
        ds->close();
    {
        const QSignalBlocker b(m_seiten);
        seiteZeigen(start);
    }
    m_angezeigt = true;
    seiteGewechselt();
    if (!m_listen[size_t(aktiveSeite())]->isOpen())
        listeLaden();
    const Seite s = aktiveSeite();
    Dataset& ds = *m_listen[size_t(s)];
    if (s == Seite::Kontakte && LiefKNR > 0)
        ds.locate(QStringLiteral("KNR"), LiefKNR);
    else if (ONR != -1 && s == Seite::Bewohner && BewKNR > 0)
        ds.locate(QStringLiteral("ONR;KNR"), QVariantList{ONR, BewKNR});
    else if (ONR != -1 && s == Seite::Eigentuemer && EigKNR > 0)
        ds.locate(QStringLiteral("ONR;KNR"), QVariantList{ONR, EigKNR});
}

void TAdresseAuswahlForm::done(int r)
{
    for (auto& ds : m_listen)
        ds->close();
    QDialog::done(r);
}

}

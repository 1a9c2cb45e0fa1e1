// The pages of the settings dialog.
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/ui/TEnterEdit.h"
#include "core/ui/TNumberEdit.h"
#include "shell/ui/TListenEdDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace domv {

namespace {
namespace S = VoreinstellungenSeite;

// A page with its controls from the top; the rest stays empty.
QVBoxLayout* spalte(QWidget* w)
{
    auto* lay = new QVBoxLayout(w);
    lay->setContentsMargins(12, 12, 12, 12);
    lay->setSpacing(8);
    return lay;
}

QLabel* text(QWidget* parent, const QString& t)
{
    return new QLabel(t, parent);
}

// A row of controls, left-aligned.
QHBoxLayout* reihe(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets)
        row->addWidget(w);
    row->addStretch();
    return row;
}
}

QCheckBox* TListenEdDlg::checkBox(QWidget* parent, const QString& name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

QRadioButton* TListenEdDlg::radio(QWidget* parent, const QString& name, const QString& caption)
{
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(name);
    return r;
}

QPushButton* TListenEdDlg::button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QToolButton* TListenEdDlg::folderButton(QWidget* parent, const QString& name, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    b->setToolTip(hint);
    return b;
}

QLineEdit* TListenEdDlg::edit(QWidget* parent, const QString& name, int width)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}

void TListenEdDlg::buildTree()
{
    struct Eintrag {
        const char* text;
        int seite;
    };
    static const Eintrag eintraege[] = {
        {"Anrede", 0},           {"Briefanrede", 1},        {"Titel", 2},
        {"Kategorien (Kontakte)", 3}, {"Buchhaltung", 4},  {"Mahnwesen", 16},
        {"Objekt/Einheitenarten", 5}, {"Bearbeiter", 14},  {"Druckrand", 6},
        {"Mwst.-Sätze", 7},      {"Währung/Land", 8},       {"Optionen", 10},
        {"Textverarbeitung", 15}, {"Lastschriften u. Zahlungsverkehr", 17}, {"QIF-Export", 13},
        {"Banking Modul", 18},   {"Lieferanten", 19},       {"Abrechnungen", 20},
        {"Nachweisdokumente", 21}, {"Versicherungen", 22},
    };
    for (const Eintrag& e : eintraege) {
        auto* item = new QTreeWidgetItem(m_tree, {QString::fromUtf8(e.text)});
        item->setData(0, Qt::UserRole, e.seite);
        if (e.seite == S::Zahlungsverkehr)
            m_zahlungsEintrag = item;
    }
}

QWidget* TListenEdDlg::page(int nr)
{
    switch (nr) {
    case 0:
        return listPage(m_anrede, QStringLiteral("Anrede:"), QStringLiteral("BitBtn1"), QStringLiteral("BitBtn2"));
    case 1:
        return listPage(m_banrede, QStringLiteral("Briefanrede:"), QStringLiteral("BitBtn3"), QStringLiteral("BitBtn4"));
    case 2:
        return listPage(m_titel, QStringLiteral("Titel:"), QStringLiteral("BitBtn5"), QStringLiteral("BitBtn6"));
    case 3:
        return listPage(m_kategorien, QStringLiteral("Kategorien (Kontakte)"), QStringLiteral("NeueSparte"),
                        QStringLiteral("SparteDel"));
    case 4:
        return buchhaltungPage();
    case 5:
        return artenPage();
    case 6:
        return druckrandPage();
    case 7:
        return mwstPage();
    case 8:
        return waehrungPage();
    case 9:
        return exportPage(9, QStringLiteral("HTML"), QStringLiteral(" Nach dem Export folgendes Programm starten:"),
                          QStringLiteral("SpeedButton1"), QStringLiteral("SpeedButton2"));
    case 10:
        return optionenPage();
    case 11:
        return exportPage(11, QStringLiteral("CSV"), QStringLiteral(" Nach dem Export folgendes Programm starten:"),
                          QStringLiteral("SpeedButton3"), QStringLiteral("SpeedButton4"));
    case 12:
        return exportPage(12, QStringLiteral("ASCII"), QStringLiteral(" Nach dem Export folgendes Programm starten:"),
                          QStringLiteral("SpeedButton5"), QStringLiteral("SpeedButton6"));
    case 13:
        return exportPage(13, QStringLiteral("QIF"),
                          QStringLiteral(" Nach dem Export folgendes Online Banking Programm starten:"),
                          QStringLiteral("DirButton"), QStringLiteral("SpeedButton7"));
    case 14:
        return listPage(m_bearbeiter, QStringLiteral("Bearbeiter für Termine/Nachweise/Beschlusssammlung:"),
                        QStringLiteral("BitBtn15"), QStringLiteral("BitBtn16"));
    case 15:
        return textverarbeitungPage();
    case 16:
        return mahnwesenPage();
    case 17:
        return zahlungsverkehrPage();
    case 18:
        return bankingPage();
    case 19:
        return lieferantenPage();
    case 20:
        return abrechnungenPage();
    case 21:
        return nachweisPage();
    case 22:
        return listPage(m_versicherungen, QStringLiteral("Versicherungen"), QStringLiteral("cxButtonVersicherungenNeu"),
                        QStringLiteral("cxButtonVersicherungenDel"));
    }
    return new QWidget(this);
}

QWidget* TListenEdDlg::listPage(Liste& l, const QString& label, const QString& neuName, const QString& loeschenName,
                                const QString& bearbeitenName)
{
    auto* w = new QWidget(this);
    auto* lay = spalte(w);
    lay->addWidget(text(w, label));
    auto* row = new QHBoxLayout;
    row->addWidget(l.box, 1);
    l.box->setParent(w);
    auto* knoepfe = new QVBoxLayout;
    QPushButton* neuBtn = button(w, neuName, QStringLiteral("&Neu"));
    QPushButton* delBtn = button(w, loeschenName, QStringLiteral("&Löschen"));
    knoepfe->addWidget(neuBtn);
    knoepfe->addWidget(delBtn);
    connect(neuBtn, &QPushButton::clicked, this, [this, &l] { neu(l); });
    connect(delBtn, &QPushButton::clicked, this, [this, &l] { loeschen(l); });
    if (!bearbeitenName.isEmpty()) {
        QPushButton* edBtn = button(w, bearbeitenName, QStringLiteral("&Bearbeiten"));
        knoepfe->addWidget(edBtn);
        connect(edBtn, &QPushButton::clicked, this, [this, &l] { bearbeiten(l); });
    }
    knoepfe->addStretch();
    row->addLayout(knoepfe);
    lay->addLayout(row, 1);
    return w;
}

QWidget* TListenEdDlg::buchhaltungPage()
{
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControlBuchhaltung"));
    m_tabs[S::Buchhaltung] = tabs;

    auto* t0 = new QWidget(tabs);
    auto* l0 = spalte(t0);
    m_autoBel = checkBox(t0, QStringLiteral("AutoBelCheckBox"), QStringLiteral(" Beleg-Nummer automatisch erhöhen"));
    m_buZeigText = checkBox(t0, QStringLiteral("BuZeigTextCheckBox"), QStringLiteral(" Erster Buchungstext automatisch vorbelegt"));
    m_tagDatum = checkBox(t0, QStringLiteral("TagDatumCBox"),
                          QStringLiteral(" Zuletzt eingegebenes Buchungsdatum vorbelegt (nicht Tagesdatum)"));
    m_kAuszug = checkBox(t0, QStringLiteral("KAuszugCheckBox"), QStringLiteral(" Kontauszugs-Nr. und Blatt-Nr. anzeigen"));
    m_warnDatum = checkBox(t0, QStringLiteral("WarnDatumCheckBox"),
                           QStringLiteral(" Warnen, wenn Datum außerhalb des Abrechnungszeitraums liegt"));
    m_clearBuchMask = checkBox(t0, QStringLiteral("cbClearBuchMask"),
                               QStringLiteral("Konto/Text in einf. Buchhaltung nach Buchen nicht zurücksetzen"));
    for (QWidget* c : {static_cast<QWidget*>(m_autoBel), static_cast<QWidget*>(m_buZeigText),
                       static_cast<QWidget*>(m_tagDatum), static_cast<QWidget*>(m_kAuszug),
                       static_cast<QWidget*>(m_warnDatum), static_cast<QWidget*>(m_clearBuchMask)})
        l0->addWidget(c);
    auto* form = new QFormLayout;
    m_bSollText = new TEnterEdit(t0);
    m_bSollText->setObjectName(QStringLiteral("BTExtEnterEdit"));
    m_eSollText = new TEnterEdit(t0);
    m_eSollText->setObjectName(QStringLiteral("ETextEnterEdit"));
    for (TEnterEdit* e : {m_bSollText, m_eSollText}) {
        e->setFixedWidth(240);
        e->setMaxLength(40);
    }
    form->addRow(QStringLiteral("Text für Sollstellungen Bewohner:"), m_bSollText);
    form->addRow(QStringLiteral("Text für Sollstellungen Eigentümer:"), m_eSollText);
    l0->addSpacing(8);
    l0->addLayout(form);
    l0->addStretch();
    tabs->addTab(t0, QStringLiteral("Buchhaltung"));

    auto* t1 = new QWidget(tabs);
    auto* l1 = spalte(t1);
    m_istBuchh = radio(t1, QStringLiteral("IstBuchhRButton"), QStringLiteral("Ist-Buchhaltung"));
    m_sollBuchh = radio(t1, QStringLiteral("SollBuchhRButton"), QStringLiteral("Soll-Buchhaltung (Nebenbuchhaltung für Kreditoren)"));
    l1->addWidget(m_istBuchh);
    l1->addWidget(m_sollBuchh);
    l1->addStretch();
    tabs->addTab(t1, QStringLiteral("OP Lieferant buchen"));

    auto* t2 = new QWidget(tabs);
    auto* l2 = spalte(t2);
    m_ausgaben = radio(t2, QStringLiteral("AusgRButton"), QStringLiteral("Ausgaben"));
    m_einnahmen = radio(t2, QStringLiteral("EinRButton"), QStringLiteral("Einnahmen"));
    m_ausgaben->setChecked(true);
    l2->addLayout(reihe({m_ausgaben, m_einnahmen}));
    auto* row = new QHBoxLayout;
    m_abuTexte.box->setParent(t2);
    m_ebuTexte.box->setParent(t2);
    row->addWidget(m_abuTexte.box, 1);
    row->addWidget(m_ebuTexte.box, 1);
    auto* knoepfe = new QVBoxLayout;
    QPushButton* neuBtn = button(t2, QStringLiteral("BitBtn7"), QStringLiteral("&Neu"));
    QPushButton* delBtn = button(t2, QStringLiteral("BitBtn8"), QStringLiteral("&Löschen"));
    QPushButton* edBtn = button(t2, QStringLiteral("BuchTexteEdBitBtn"), QStringLiteral("&Bearbeiten"));
    knoepfe->addWidget(neuBtn);
    knoepfe->addWidget(delBtn);
    knoepfe->addWidget(edBtn);
    knoepfe->addStretch();
    row->addLayout(knoepfe);
    l2->addLayout(row, 1);
    auto sichtbare = [this]() -> Liste& { return m_ausgaben->isChecked() ? m_abuTexte : m_ebuTexte; };
    connect(neuBtn, &QPushButton::clicked, this, [this, sichtbare] { neu(sichtbare()); });
    connect(delBtn, &QPushButton::clicked, this, [this, sichtbare] { loeschen(sichtbare()); });
    connect(edBtn, &QPushButton::clicked, this, [this, sichtbare] { bearbeiten(sichtbare()); });
    connect(m_ausgaben, &QRadioButton::toggled, this, [this] { textListeZeigen(); });
    tabs->addTab(t2, QStringLiteral("Buchungstexte"));

    QWidget* t3 = listPage(m_ubuTexte, QStringLiteral("Umbuchungstexte:"), QStringLiteral("BitBtn9"), QStringLiteral("BitBtn10"),
                           QStringLiteral("UmbuEditEditBitBtn"));
    t3->setParent(tabs);
    tabs->addTab(t3, QStringLiteral("Umbuchungstexte"));

    auto* t4 = new QWidget(tabs);
    auto* l4 = new QHBoxLayout(t4);
    l4->setContentsMargins(0, 0, 0, 0);
    QWidget* taet = listPage(m_taetigkeit, QStringLiteral("Art der Tätigkeit:"), QStringLiteral("ButtonTaetigkeitNeu"),
                             QStringLiteral("ButtonTaetigkeitLoeschen"));
    QWidget* dienst = listPage(m_dienstleistung, QStringLiteral("Art der Leistung:"), QStringLiteral("ButtonDienstleistungNeu"),
                               QStringLiteral("ButtonDienstleistungDel"));
    taet->setParent(t4);
    dienst->setParent(t4);
    l4->addWidget(taet);
    l4->addWidget(dienst);
    tabs->addTab(t4, QStringLiteral("§35a"));
    return tabs;
}

QWidget* TListenEdDlg::mahnwesenPage()
{
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControlMahnwesen"));
    m_tabs[S::Mahnwesen] = tabs;

    auto* t0 = new QWidget(tabs);
    auto* l0 = spalte(t0);
    auto* grid = new QGridLayout;
    static const char* const stufen[] = {"1. Mahnung:", "2. Mahnung:", "Letzte Mahnung:"};
    static const char* const tageNamen[] = {"DBEdit4", "DBEdit6", "DBEdit8"};
    for (int i = 0; i < 3; ++i) {
        m_mahnGeb[std::size_t(i)] = edit(t0, QStringLiteral("DBEdit%1").arg(i + 1), 90);
        m_mahnTage[std::size_t(i)] = edit(t0, QString::fromLatin1(tageNamen[i]), 50);
        m_mahnGeb[std::size_t(i)]->setAlignment(Qt::AlignRight);
        m_mahnTage[std::size_t(i)]->setAlignment(Qt::AlignRight);
        grid->addWidget(text(t0, QString::fromUtf8(stufen[i])), i, 0);
        grid->addWidget(m_mahnGeb[std::size_t(i)], i, 1);
        grid->addWidget(text(t0, QStringLiteral("nach")), i, 2);
        grid->addWidget(m_mahnTage[std::size_t(i)], i, 3);
        grid->addWidget(text(t0, QStringLiteral("Tagen")), i, 4);
    }
    grid->setColumnStretch(5, 1);
    l0->addLayout(grid);
    m_mahnenAb = edit(t0, QStringLiteral("DBEdit7"), 90);
    m_mahnziel = edit(t0, QStringLiteral("DBEdit17"), 50);
    m_sollTag = edit(t0, QStringLiteral("DBEdit5"), 50);
    for (QLineEdit* e : {m_mahnenAb, m_mahnziel, m_sollTag})
        e->setAlignment(Qt::AlignRight);
    l0->addLayout(reihe({text(t0, QStringLiteral("Mahnen ab: ")), m_mahnenAb}));
    l0->addLayout(reihe({text(t0, QStringLiteral("Neues Zahlungsziel:")), m_mahnziel,
                         text(t0, QStringLiteral("Tage (nach erfolgter Mahnung)"))}));
    l0->addLayout(reihe({text(t0, QStringLiteral("Tag der Sollstellung (Voreinstellung):")), m_sollTag}));
    m_mahnAlt = checkBox(t0, QStringLiteral("cbMahnAlt"),
                         QStringLiteral("offene Guthaben/Überzahlungen in den Saldo des Mahnbetrages aufnehmen"));
    l0->addWidget(m_mahnAlt);
    l0->addStretch();
    tabs->addTab(t0, QStringLiteral("Mahnwesen"));

    // The opening and closing texts of the three levels, tenants (memos 1-6) and owners (7-12).
    for (int seite = 0; seite < 2; ++seite) {
        auto* stufenTabs = new QTabWidget(tabs);
        stufenTabs->setObjectName(seite == 0 ? QStringLiteral("PageControlMahntexteB") : QStringLiteral("PageControlMahntexteE"));
        for (int stufe = 0; stufe < 3; ++stufe) {
            auto* w = new QWidget(stufenTabs);
            auto* l = spalte(w);
            for (int teil = 0; teil < 2; ++teil) {
                const int nr = seite * 6 + stufe * 2 + teil; // 0-based
                auto* memo = new QPlainTextEdit(w);
                memo->setObjectName(QStringLiteral("cxDBMemo%1").arg(nr + 1));
                m_mahnTexte[std::size_t(nr)] = memo;
                l->addWidget(text(w, teil == 0 ? QStringLiteral("Einleitender Text (Serienbrieffeld «Mahntext_Einleitung» in der "
                                                                 "Textverarbeitung):")
                                               : QStringLiteral("Abschließender Text (Serienbrieffeld «Mahntext_Abschl» in der "
                                                                "Textverarbeitung):")));
                l->addWidget(memo, 1);
            }
            stufenTabs->addTab(w, QStringLiteral("%1. Mahnstufe").arg(stufe + 1));
        }
        tabs->addTab(stufenTabs, seite == 0 ? QStringLiteral("Individuelle Mahntexte für Mieter")
                                            : QStringLiteral("Individuelle Mahntexte für Eigentümer"));
    }
    return tabs;
}

QWidget* TListenEdDlg::artenPage()
{
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControlArten"));
    m_tabs[S::Objektarten] = tabs;
    QWidget* o = listPage(m_oart, QStringLiteral("Objektarten:"), QStringLiteral("BitBtn11"), QStringLiteral("BitBtn12"));
    QWidget* e = listPage(m_eart, QStringLiteral("Einheitenarten:"), QStringLiteral("BitBtn13"), QStringLiteral("BitBtn14"));
    o->setParent(tabs);
    e->setParent(tabs);
    tabs->addTab(o, QStringLiteral("Objektarten"));
    tabs->addTab(e, QStringLiteral("Einheitenarten"));
    return tabs;
}

QWidget* TListenEdDlg::druckrandPage()
{
    auto* w = new QWidget(this);
    auto* lay = spalte(w);
    m_druckrandOben = edit(w, QStringLiteral("Edit1"), 80);
    m_druckrandLinks = edit(w, QStringLiteral("Edit2"), 80);
    for (QLineEdit* e : {m_druckrandOben, m_druckrandLinks})
        e->setAlignment(Qt::AlignRight);
    auto* grid = new QGridLayout;
    grid->addWidget(text(w, QStringLiteral("Druckrand oben: ")), 0, 0);
    grid->addWidget(m_druckrandOben, 0, 1);
    grid->addWidget(text(w, QStringLiteral("mm")), 0, 2);
    grid->addWidget(text(w, QStringLiteral("Druckrand links: ")), 1, 0);
    grid->addWidget(m_druckrandLinks, 1, 1);
    grid->addWidget(text(w, QStringLiteral("mm")), 1, 2);
    grid->setColumnStretch(3, 1);
    lay->addLayout(grid);
    lay->addWidget(text(w, QStringLiteral("(+ nach unten, - nach oben).")));
    lay->addStretch();
    return w;
}

QWidget* TListenEdDlg::mwstPage()
{
    auto* w = new QWidget(this);
    auto* lay = spalte(w);
    auto* grid = new QGridLayout;
    for (int i = 0; i < 8; ++i) {
        QLineEdit* e = edit(w, QStringLiteral("DBEdit%1").arg(9 + i), 80);
        e->setAlignment(Qt::AlignRight);
        m_mwst[std::size_t(i)] = e;
        grid->addWidget(text(w, QStringLiteral("Satz %1:").arg(i + 1)), i, 0);
        grid->addWidget(e, i, 1);
        grid->addWidget(text(w, QStringLiteral("%")), i, 2);
    }
    grid->setColumnStretch(3, 1);
    lay->addLayout(grid);
    lay->addStretch();
    return w;
}

QWidget* TListenEdDlg::waehrungPage()
{
    auto* w = new QWidget(this);
    auto* lay = spalte(w);
    m_waehrung = text(w, QString());
    m_waehrung->setObjectName(QStringLiteral("WLabel"));
    QFont f = m_waehrung->font();
    f.setBold(true);
    m_waehrung->setFont(f);
    m_waehrungAendern = button(w, QStringLiteral("WBitBtn"), QStringLiteral("Währung ändern"));
    lay->addLayout(reihe({text(w, QStringLiteral("Das Währungssymbol für die Buchhaltung ist:")), m_waehrung, m_waehrungAendern}));
    m_waehrungFortschritt = text(w, QString());
    m_waehrungFortschritt->setObjectName(QStringLiteral("LabelWaehrungFortschritt"));
    m_waehrungFortschritt->hide();
    lay->addWidget(m_waehrungFortschritt);
    auto* box = new QGroupBox(QStringLiteral("Land:"), w);
    auto* bl = new QVBoxLayout(box);
    m_land[1] = radio(box, QStringLiteral("rbLand_D"), QStringLiteral("Deutschland"));
    m_land[2] = radio(box, QStringLiteral("rbLand_A"), QStringLiteral("Österreich"));
    m_land[3] = radio(box, QStringLiteral("rbLand_CH"), QStringLiteral("Schweiz"));
    for (int i = 1; i <= 3; ++i) {
        bl->addWidget(m_land[std::size_t(i)]);
        connect(m_land[std::size_t(i)], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an)
                landGeklickt(i);
        });
    }
    lay->addWidget(box);
    lay->addStretch();
    connect(m_waehrungAendern, &QPushButton::clicked, this, [this] { WBitBtnClick(); });
    return w;
}

QWidget* TListenEdDlg::optionenPage()
{
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControlOptionen"));
    m_tabs[S::Optionen] = tabs;

    auto* t0 = new QWidget(tabs);
    auto* l0 = spalte(t0);
    m_termine = checkBox(t0, QStringLiteral("TermCheckBox"), QStringLiteral("&Termine beim Start anzeigen"));
    l0->addWidget(m_termine);
    l0->addWidget(text(t0, QStringLiteral("Suchfunktion:")));
    m_suchMonate = new QComboBox(t0);
    m_suchMonate->setObjectName(QStringLiteral("SuchMonateCBox"));
    m_suchMonate->addItems(Voreinstellungen::suchMonateListe());
    l0->addLayout(reihe({text(t0, QStringLiteral("Termine und Buchungen für die vergangenen")), m_suchMonate,
                         text(t0, QStringLiteral("Monate durchsuchen."))}));
    m_sicherung = new TNumberEdit(t0);
    m_sicherung->setObjectName(QStringLiteral("neSicherung"));
    m_sicherung->setEntryRequired(TNumberEditType::integervalue);
    m_sicherung->setFixedWidth(50);
    l0->addLayout(reihe({text(t0, QStringLiteral("Erinnerung für Datensicherung nach ")), m_sicherung,
                         text(t0, QStringLiteral("Tagen."))}));
    m_maWagnis = new TNumberEdit(t0);
    m_maWagnis->setObjectName(QStringLiteral("MaWagnisNumberEdit"));
    m_maWagnis->setFixedWidth(70);
    m_mawBK = radio(t0, QStringLiteral("MAWBKRButton"), QStringLiteral("der Betriebskosten"));
    m_mawBKHK = radio(t0, QStringLiteral("MAWBKHKRButton"), QStringLiteral("der Betriebs- && Heizkosten"));
    l0->addLayout(reihe({text(t0, QStringLiteral("Umlageausfallwagnis:")), m_maWagnis, text(t0, QStringLiteral("%")), m_mawBK,
                         m_mawBKHK}));
    m_termineOutlook = checkBox(t0, QStringLiteral("CheckBoxTermineOutlook"), QStringLiteral("Termine in Outlook verwalten"));
    l0->addWidget(m_termineOutlook);
    m_portal = button(t0, QStringLiteral("cxButtonPortlgestartet"),
                      QStringLiteral("Portalanwendung (Meldung: \"Bereits gestartet\" zurücksetzen)"));
    l0->addLayout(reihe({m_portal}));
    l0->addStretch();
    tabs->addTab(t0, QStringLiteral("Optionen"));
    connect(m_termineOutlook, &QCheckBox::toggled, this, [this] { CheckBoxTermineOutlookClick(); });
    connect(m_portal, &QPushButton::clicked, this, [this] { cxButtonPortlgestartetClick(); });

    auto* t1 = new QWidget(tabs);
    auto* l1 = spalte(t1);
    m_datevKR = new QComboBox(t1);
    m_datevKR->setObjectName(QStringLiteral("DatevKRCBox"));
    m_datevKR->addItems({QStringLiteral("SKR 04"), QStringLiteral("SKR 03")});
    l1->addLayout(reihe({text(t1, QStringLiteral("DATEV-Kontenrahmen (für DATEV-Modul):")), m_datevKR}));
    m_datevImp = text(t1, QString());
    m_datevImp->setObjectName(QStringLiteral("DatevImpLabel"));
    m_datevImp->hide();
    l1->addWidget(m_datevImp);
    m_dvexim = new QComboBox(t1);
    m_dvexim->setObjectName(QStringLiteral("cbDVEXIMStd"));
    m_dvexim->addItems({QStringLiteral("Version 2.1"), QStringLiteral("Version 3.02 (Neu)")});
    l1->addLayout(reihe({text(t1, QStringLiteral("ARGE-Standard (für DVEXIM-Modul):")), m_dvexim}));
    l1->addStretch();
    tabs->addTab(t1, QStringLiteral("DATEV/DVEXIM Modul"));
    connect(m_datevKR, &QComboBox::currentIndexChanged, this, [this] { DatevKRCBoxChange(); });
    connect(m_dvexim, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (Vars)
            Vars->DveximNeuStd = i == 1;
    });

    auto* t2 = new QWidget(tabs);
    auto* l2 = spalte(t2);
    m_alteOberflaeche = checkBox(t2, QStringLiteral("CheckBoxAlteOberflaeche"), QStringLiteral("Alte Oberfläche wählen"));
    m_altNeuPdf = button(t2, QStringLiteral("cxButtonAltNeuPDF"), QStringLiteral("Alte Oberfläche - neue Oberfläche (PDF)"));
    l2->addWidget(m_alteOberflaeche);
    l2->addLayout(reihe({m_altNeuPdf}));
    l2->addStretch();
    tabs->addTab(t2, QStringLiteral("Oberfläche"));
    connect(m_alteOberflaeche, &QCheckBox::clicked, this, [this] {
        if (m_bereit)
            m_oberflaecheGeaendert = true;
    });
    connect(m_altNeuPdf, &QPushButton::clicked, this, [this] { cxButtonAltNeuPDFClick(); });

    auto* t3 = new QWidget(tabs);
    auto* l3 = spalte(t3);
    m_tapiAktiv = checkBox(t3, QStringLiteral("cbTapiAktiv"), QStringLiteral("TAPI-Telefonie verwenden"));
    l3->addWidget(m_tapiAktiv);
    m_tapiPanel = new QWidget(t3);
    m_tapiPanel->setObjectName(QStringLiteral("plTAPI"));
    auto* pl = new QGridLayout(m_tapiPanel);
    pl->setContentsMargins(0, 0, 0, 0);
    m_tapiTreiber = new QComboBox(m_tapiPanel);
    m_tapiTreiber->setObjectName(QStringLiteral("cxCBTAPITreiber"));
    m_tapiTreiber->setMinimumWidth(260);
    m_amtskennziffer = checkBox(m_tapiPanel, QStringLiteral("cbTAPIAmtskennziffer"), QStringLiteral("Amtskennziffer:"));
    m_amtsNummer = edit(m_tapiPanel, QStringLiteral("edAmtskennziffer"), 40);
    m_tapiTelefon = new QComboBox(m_tapiPanel);
    m_tapiTelefon->setObjectName(QStringLiteral("cxCBTAPITelefon"));
    auto* telefonLabel = text(m_tapiPanel, QStringLiteral("Telefon:"));
    pl->addWidget(text(m_tapiPanel, QStringLiteral("TAPI - Treiber:")), 0, 0);
    pl->addWidget(m_tapiTreiber, 0, 1);
    pl->addWidget(m_amtskennziffer, 1, 0);
    pl->addWidget(m_amtsNummer, 1, 1, Qt::AlignLeft);
    pl->addWidget(telefonLabel, 2, 0);
    pl->addWidget(m_tapiTelefon, 2, 1);
    // The line devices are the accounts of the softphone steered through this port.
    m_steuerport = edit(m_tapiPanel, QStringLiteral("edSteuerport"), 60);
    m_steuerport->setToolTip(QStringLiteral("Port, an dem das Softphone auf diesem PC Befehle annimmt (baresip: ctrl_tcp_listen)"));
    pl->addWidget(text(m_tapiPanel, QStringLiteral("Steuerport des Softphones:")), 3, 0);
    pl->addWidget(m_steuerport, 3, 1, Qt::AlignLeft);
    pl->setColumnStretch(2, 1);
    telefonLabel->hide();
    m_tapiTelefon->hide();
    l3->addWidget(m_tapiPanel);
    l3->addStretch();
    tabs->addTab(t3, QStringLiteral("TAPI-Telefonie"));
    connect(m_tapiAktiv, &QCheckBox::toggled, this, [this] { cbTapiAktivClick(); });
    connect(m_tapiTreiber, &QComboBox::currentIndexChanged, this, [this] { cxCBTAPITreiberChange(); });
    connect(m_amtskennziffer, &QCheckBox::toggled, this, [this](bool an) {
        if (m_tapiBereit && Vars)
            Vars->TAPIAmtsvorwahl = an;
    });
    connect(m_amtsNummer, &QLineEdit::editingFinished, this, [this] { edAmtskennzifferExit(); });
    connect(m_steuerport, &QLineEdit::editingFinished, this, [this] { edSteuerportExit(); });
    return tabs;
}

QWidget* TListenEdDlg::textverarbeitungPage()
{
    auto* w = new QWidget(this);
    auto* lay = spalte(w);
    m_txtvIntern = radio(w, QStringLiteral("RadioButtonTxTv"), QStringLiteral(" Integrierte Textverarbeitung verwenden"));
    m_txtvExtern = radio(w, QStringLiteral("RadioButtonExterneTV"),
                         QStringLiteral(" Externe eigene Textverarbeitung (z.B. Word) verwenden"));
    lay->addWidget(m_txtvIntern);
    lay->addWidget(m_txtvExtern);
    m_txtvLabel = text(w, QStringLiteral("Starte Textverarbeitung:"));
    m_txtvLabel->setObjectName(QStringLiteral("Label53"));
    m_txtvPfad = new TEnterEdit(w);
    m_txtvPfad->setObjectName(QStringLiteral("EnterEdit4"));
    m_txtvPfad->setMinimumWidth(340);
    m_txtvSuchen = folderButton(w, QStringLiteral("SpeedButton9"), QStringLiteral("Installationspfad manuell suchen"));
    m_wordSuchen = folderButton(w, QStringLiteral("SpeedButton10"),
                                QStringLiteral("Installationsordner von Microsoft Word vorbelegen"));
    m_wordSuchen->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    lay->addWidget(m_txtvLabel);
    lay->addLayout(reihe({m_txtvPfad, m_txtvSuchen, m_wordSuchen}));
    auto* box = new QGroupBox(QStringLiteral("Serienbrieffelder:"), w);
    auto* bl = new QVBoxLayout(box);
    m_hefelder = button(box, QStringLiteral("HefelderButton"), QStringLiteral("Feldzuordnung aktualisieren"));
    m_bewAnt = button(box, QStringLiteral("BewAntButton"), QStringLiteral("Anteile zuordnen (Bewohner)"));
    m_eigAnt = button(box, QStringLiteral("EigAntButton"), QStringLiteral("Anteile zuordnen (Eigentümer)"));
    bl->addLayout(reihe({m_bewAnt, m_eigAnt, m_hefelder}));
    lay->addWidget(box);
    lay->addStretch();
    connect(m_txtvIntern, &QRadioButton::toggled, this, [this] { textverarbeitungGewaehlt(); });
    connect(m_txtvSuchen, &QToolButton::clicked, this, [this] { SpeedButton9Click(); });
    connect(m_wordSuchen, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
    connect(m_hefelder, &QPushButton::clicked, this, [this] { HefelderButtonClick(); });
    connect(m_bewAnt, &QPushButton::clicked, this, [this] { AnteileZuordnen(true); });
    connect(m_eigAnt, &QPushButton::clicked, this, [this] { AnteileZuordnen(false); });
    return w;
}

QWidget* TListenEdDlg::zahlungsverkehrPage()
{
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControlZahlungsverkehr"));
    m_tabs[S::Zahlungsverkehr] = tabs;

    auto* t0 = new QWidget(tabs);
    auto* l0 = spalte(t0);
    m_lastKey = new QComboBox(t0);
    m_lastKey->setObjectName(QStringLiteral("LastKeyCBox"));
    m_lastKey->addItems({QStringLiteral("04 - Lastschrift des Abbuchungsauftragsverfahrens (nicht widerrufbar)"),
                         QStringLiteral("05 - Lastschrift des Einzugsermächtigungsverfahrens "),
                         QStringLiteral("Kein Textschlüssel drucken, weil bereits im Formular vorhanden")});
    l0->addWidget(text(t0, QStringLiteral("Textschlüssel für Lastschriften:")));
    l0->addLayout(reihe({m_lastKey}));
    m_info04 = text(t0, QStringLiteral("Sie haben Textschlüssel 04 eingestellt. Der Zahlstelle, also der Bank des "
                                      "Zahlungspflichtigen, muss ein Abbuchungsauftrag vorliegen, Lastschriften des "
                                      "Zahlungsempfängers einzulösen."));
    m_info04->setObjectName(QStringLiteral("LabelInfo04"));
    m_info04->setWordWrap(true);
    l0->addWidget(m_info04);
    auto* box = new QGroupBox(QStringLiteral("Zahlungsverkehr:"), t0);
    auto* bl = new QVBoxLayout(box);
    m_dtaus = radio(box, QStringLiteral("RadioButtonDTAUS"), QStringLiteral("DTAUS (Konto-Nr. und BLZ benötigt)"));
    m_sepa = radio(box, QStringLiteral("RadioButtonSEPA"), QStringLiteral("SEPA    (BIC und IBAN benötigt)"));
    bl->addWidget(m_dtaus);
    bl->addWidget(m_sepa);
    // The banks take the 2019 versions alone since November 2025; the German
    // ones before them stay for a bank that still takes them.
    m_sepaVersion = new QComboBox(box);
    m_sepaVersion->setObjectName(QStringLiteral("SEPAVersionCBox"));
    m_sepaVersion->addItems({QStringLiteral("pain.001.001.09 / pain.008.001.08 (seit November 2025)"),
                             QStringLiteral("pain.001.002.03 / pain.008.002.02 (bisheriges Format)")});
    bl->addLayout(reihe({text(box, QStringLiteral("Format der SEPA-Dateien:")), m_sepaVersion}));
    l0->addWidget(box);
    m_bicIban = button(t0, QStringLiteral("cxButtonBICIBAN"), QStringLiteral("BIC und IBAN aus BLZ und Konto-Nr. vorbelegen"));
    l0->addLayout(reihe({m_bicIban}));
    l0->addStretch();
    tabs->addTab(t0, QStringLiteral("Lastschriften und Zahlungsverkehr "));
    connect(m_lastKey, &QComboBox::currentIndexChanged, this, [this](int i) { m_info04->setVisible(i == 0); });
    connect(m_sepa, &QRadioButton::toggled, m_sepaVersion, &QComboBox::setEnabled);
    connect(m_sepa, &QRadioButton::clicked, this, [this] {
        SEPAFormat = true;
        if (m_bereit && voreinstellungenDienste().sepaHinweis)
            voreinstellungenDienste().sepaHinweis(QStringLiteral("SEPA_VOREINSTELLUNGEN"));
    });
    connect(m_bicIban, &QPushButton::clicked, this, [this] {
        // The directory check, the question and the completion belong to the payments.
        CommandRegistry::instance().run(QStringLiteral("cxButtonBICIBANClick"), m_bicIban->text());
    });

    auto* t1 = new QWidget(tabs);
    auto* l1 = spalte(t1);
    // The QR-bill is what banks take today; the older slips stay for firms that still print them.
    m_zsQR = radio(t1, QStringLiteral("rbZSQR"), QStringLiteral("QR-Rechnung (Zahlteil mit Swiss QR Code) drucken"));
    m_zsOrange = radio(t1, QStringLiteral("rbZSOrange"), QStringLiteral("orangen Zahlschein drucken"));
    m_zsRot = radio(t1, QStringLiteral("rbZSRot"), QStringLiteral("roten Zahlschein drucken"));
    m_loc = checkBox(t1, QStringLiteral("cbLOC"), QStringLiteral("Layoutcode (orange = 609; rot = 105) drucken"));
    m_betragDrucken = checkBox(t1, QStringLiteral("cbBetragDrucken"), QStringLiteral("Betrag auf Zahlschein drucken"));
    for (QWidget* c : {static_cast<QWidget*>(m_zsQR), static_cast<QWidget*>(m_zsOrange), static_cast<QWidget*>(m_zsRot),
                       static_cast<QWidget*>(m_loc), static_cast<QWidget*>(m_betragDrucken)})
        l1->addWidget(c);
    l1->addStretch();
    tabs->addTab(t1, QStringLiteral("Zahlscheine (Schweiz)"));
    return tabs;
}

QWidget* TListenEdDlg::exportPage(int nr, const QString& prefix, const QString& startText, const QString& ordnerKnopf,
                                  const QString& programmKnopf)
{
    Export& x = nr == 9 ? m_html : nr == 11 ? m_csv : nr == 12 ? m_ascii : m_qif;
    x.seite = nr;
    auto* w = new QWidget(this);
    auto* lay = spalte(w);
    x.ordner = new TEnterEdit(w);
    x.ordner->setObjectName(prefix + QStringLiteral("PfadEnterEdit"));
    x.programm = new TEnterEdit(w);
    x.programm->setObjectName(prefix + QStringLiteral("StartEnterEdit"));
    x.start = checkBox(w, prefix + QStringLiteral("CheckBox"), startText);
    for (TEnterEdit* e : {x.ordner, x.programm})
        e->setMinimumWidth(340);
    QToolButton* ordner = folderButton(w, ordnerKnopf, QStringLiteral("Ordner auswählen"));
    QToolButton* programm = folderButton(w, programmKnopf, QStringLiteral("Programm auswählen"));
    programm->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    lay->addWidget(text(w, QStringLiteral("Exportordner:")));
    lay->addLayout(reihe({x.ordner, ordner}));
    lay->addWidget(x.start);
    lay->addLayout(reihe({x.programm, programm}));
    if (nr == 11) {
        m_trennz = new QComboBox(w);
        m_trennz->setObjectName(QStringLiteral("TrennZCBox"));
        m_trennz->addItems({QStringLiteral(";"), QStringLiteral(",")});
        lay->addLayout(reihe({text(w, QStringLiteral("Trennzeichen:")), m_trennz}));
    }
    lay->addStretch();
    TEnterEdit* ordnerEdit = x.ordner;
    TEnterEdit* programmEdit = x.programm;
    connect(ordner, &QToolButton::clicked, this, [this, ordnerEdit] { ordnerWaehlen(ordnerEdit); });
    connect(programm, &QToolButton::clicked, this, [this, programmEdit] { programmWaehlen(programmEdit); });
    connect(x.start, &QCheckBox::toggled, this, [this] { exportSchalter(); });
    return w;
}

QWidget* TListenEdDlg::bankingPage()
{
    auto* w = new QWidget(this);
    auto* lay = spalte(w);
    m_barEinAus = checkBox(w, QStringLiteral("CheckBoxBarEinAus"), QStringLiteral("Bareinzahlungen nicht automatisch auf Kasse buchen"));
    m_belegSUEB = checkBox(w, QStringLiteral("CheckBoxBelegSUEB"),
                           QStringLiteral("Beleg-Nr. beim Buchen von Sammelüberweisungen prüfen/ändern"));
    lay->addWidget(m_barEinAus);
    lay->addWidget(m_belegSUEB);
    lay->addStretch();
    return w;
}

QWidget* TListenEdDlg::lieferantenPage()
{
    auto* w = new QWidget(this);
    auto* lay = spalte(w);
    m_lief = checkBox(w, QStringLiteral("LiefCheckBox"), QStringLiteral("Lieferantenkonten in der einfachen Buchführung nicht anzeigen"));
    m_liefObjekt = checkBox(w, QStringLiteral("LiefObjektCheckBox"), QStringLiteral("Nur Lieferantenkonten für ausgewähltes Objekt anzeigen"));
    lay->addWidget(m_lief);
    lay->addWidget(m_liefObjekt);
    lay->addStretch();
    return w;
}

QWidget* TListenEdDlg::abrechnungenPage()
{
    auto* w = new QWidget(this);
    auto* lay = spalte(w);
    lay->addWidget(text(w, QStringLiteral("Anteile und Zählerstände in den Abrechnungen:")));
    static const char* const namen[] = {"rbAbrZwei", "rbAbrDrei", "rbAbrVier"};
    for (int i = 0; i < 3; ++i) {
        m_abrStellen[std::size_t(i)] = radio(w, QString::fromLatin1(namen[i]), QStringLiteral("mit %1 Nachkommastellen").arg(i + 2));
        lay->addWidget(m_abrStellen[std::size_t(i)]);
    }
    lay->addStretch();
    return w;
}

QWidget* TListenEdDlg::nachweisPage()
{
    auto* w = new QWidget(this);
    auto* lay = spalte(w);
    m_nachweis = new TEnterEdit(w);
    m_nachweis->setObjectName(QStringLiteral("NachweisDokumenteEdit"));
    m_nachweis->setMinimumWidth(340);
    m_nachweis->setReadOnly(true);
    QToolButton* b = folderButton(w, QStringLiteral("SpeedButton8"), QStringLiteral("Ordner auswählen"));
    lay->addWidget(text(w, QStringLiteral("Voreingestellter Ordner für Nachweisdokumente:")));
    lay->addLayout(reihe({m_nachweis, b}));
    lay->addStretch();
    connect(b, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
    return w;
}

}

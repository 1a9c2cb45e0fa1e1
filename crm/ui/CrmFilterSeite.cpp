#include "crm/ui/CrmFilterSeite.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "crm/CrmListenBefehle.h"
#include "crm/CrmUeberblick.h"
#include "crm/CrmVars.h"
#include "crm/Tcrm_DM.h"
#include "crm/ui/CrmListe.h"
#include "crm/ui/CrmListenSpalten.h"
#include "crm/ui/CrmListenAktionen.h"
#include "crm/ui/TcrmFormMain.h"
#include "masterdata/ui/TAdresseAuswahlForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QSplitter>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QHeaderView>
#include <QTreeView>
#include <QVBoxLayout>

namespace domv {

namespace {
constexpr int kRolleNummer = Qt::UserRole + 3;
}

std::function<bool(QWidget*, int&, QString&)>& CrmFilterSeite::firmaWaehlen()
{
    static std::function<bool(QWidget*, int&, QString&)> w = [](QWidget* parent, int& knr, QString& name) {
        if (!crm_DM)
            return false;
        TAdresseAuswahlForm picker(crm_DM->database(), parent);
        picker.Modus = 4;
        if (picker.exec() != QDialog::Accepted || picker.LiefKNR < 1)
            return false;
        knr = picker.LiefKNR;
        name = picker.Name;
        return true;
    };
    return w;
}

CrmListeNeuAufbau::CrmListeNeuAufbau(std::function<void()> danach)
    : m_danach(std::move(danach))
{
    crmVars().ListeLaedt = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CrmListeNeuAufbau::~CrmListeNeuAufbau()
{
    crmVars().ListeLaedt = false;
    if (m_danach)
        m_danach();
    QApplication::restoreOverrideCursor();
}

CrmFilterSeite::CrmFilterSeite(TcrmFormMain& crm, Database& db, int art, const Aufbau& aufbau, QWidget* parent)
    : QWidget(parent)
    , m_crm(crm)
    , m_db(db)
    , m_art(art)
    , m_aufbau(aufbau)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_split = new QSplitter(this);
    layout->addWidget(m_split);

    auto* filterSpalte = new QWidget(m_split);
    auto* fl = new QVBoxLayout(filterSpalte);
    fl->setContentsMargins(0, 0, 0, 0);
    m_listenSplit = new QSplitter(Qt::Vertical, filterSpalte);
    fl->addWidget(m_listenSplit, 1);
    const char* listen[] = {"cxCheckListBoxO", "cxCheckListBoxM", "cxCheckListBoxF"};
    const QString titel[] = {QStringLiteral("Objekte: [alle]"), QStringLiteral("Mitarbeiter:"), aufbau.firmenTitel};
    for (int n = 0; n < 3; ++n) {
        auto* box = new QWidget(m_listenSplit);
        auto* bl = new QVBoxLayout(box);
        bl->setContentsMargins(0, 0, 0, 0);
        m_filterTitel[n] = new QLabel(titel[n], box);
        bl->addWidget(m_filterTitel[n]);
        m_filter[n] = new QListWidget(box);
        m_filter[n]->setObjectName(QString::fromLatin1(listen[n]));
        connect(m_filter[n], &QListWidget::itemClicked, this, [this, n] { filterListeGeklickt(n); });
        bl->addWidget(m_filter[n], 1);
        m_listenSplit->addWidget(box);
        m_listenSplit->setStretchFactor(n, n == 0 ? 3 : 2);
    }
    auto* knoepfe = new QHBoxLayout;
    auto* plus = new QToolButton(filterSpalte);
    plus->setObjectName(QStringLiteral("cxButtonFirmaPlus"));
    plus->setText(QStringLiteral("+"));
    plus->setToolTip(QStringLiteral("Eine Firma zur Auswahl in die Liste hinzufügen"));
    connect(plus, &QToolButton::clicked, this, &CrmFilterSeite::firmaHinzufuegen);
    auto* minus = new QToolButton(filterSpalte);
    minus->setObjectName(QStringLiteral("cxButtonFirmaMinus"));
    minus->setText(QStringLiteral("−"));
    minus->setToolTip(QStringLiteral("Eine Firma aus der Auswahlliste entfernen"));
    connect(minus, &QToolButton::clicked, this, &CrmFilterSeite::firmaEntfernen);
    knoepfe->addWidget(plus);
    knoepfe->addWidget(minus);
    knoepfe->addStretch();
    fl->addLayout(knoepfe);

    auto* rechts = new QWidget(m_split);
    auto* rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(0, 0, 0, 0);
    m_werkzeug = new QToolBar(rechts);
    rl->addWidget(m_werkzeug);
    m_listenPlatz = new QVBoxLayout;
    rl->addLayout(m_listenPlatz, 1);

    auto* leiste = new QHBoxLayout;
    m_filterLeiste = leiste;
    m_laufende = new QCheckBox(QStringLiteral("laufende"), rechts);
    m_laufende->setObjectName(QStringLiteral("cxCheckLaufende"));
    m_erledigte = new QCheckBox(QStringLiteral("erledigte"), rechts);
    m_erledigte->setObjectName(QStringLiteral("cxCheckErledigte"));
    m_laufende->setToolTip(aufbau.laufendHinweis);
    m_erledigte->setToolTip(aufbau.laufendHinweis);
    m_kategorie = new QCheckBox(QStringLiteral("Kategorie"), rechts);
    m_kategorie->setObjectName(QStringLiteral("dxBarCheckKategorie"));
    m_kategorien = new QComboBox(rechts);
    m_kategorien->setObjectName(QStringLiteral("cxBarKategorie"));
    m_kategorien->setVisible(false);
    m_zeitraum = new QCheckBox(QStringLiteral("Zeitraum"), rechts);
    m_zeitraum->setObjectName(QStringLiteral("dxBarCheckZeitraum"));
    m_zeitraumWahl = new QComboBox(rechts);
    m_zeitraumWahl->setObjectName(QStringLiteral("cxBarZeitraum"));
    m_zeitraumWahl->addItems({QStringLiteral("Monat"), QStringLiteral("Jahr"), QStringLiteral("Letzten 7 Tage"), QStringLiteral("Letzten 14 Tage"),
                              QStringLiteral("Letzten 30 Tage")});
    if (aufbau.mitLetzten20)
        m_zeitraumWahl->addItem(QStringLiteral("Letzten 20"));
    m_monat = new QComboBox(rechts);
    m_monat->setObjectName(QStringLiteral("cxBarMonat"));
    m_jahr = new QComboBox(rechts);
    m_jahr->setObjectName(QStringLiteral("cxBarJahr"));
    m_monat->setVisible(false);
    m_jahr->setVisible(false);
    leiste->addWidget(new QLabel(aufbau.laufendText, rechts));
    leiste->addWidget(m_laufende);
    leiste->addWidget(m_erledigte);
    leiste->addWidget(m_kategorie);
    leiste->addWidget(m_kategorien);
    leiste->addWidget(m_zeitraum);
    leiste->addWidget(m_zeitraumWahl);
    leiste->addWidget(m_monat);
    leiste->addWidget(m_jahr);
    leiste->addStretch();
    rl->addLayout(leiste);
    m_split->addWidget(filterSpalte);
    m_split->addWidget(rechts);
    m_split->setStretchFactor(1, 1);

    const auto neuLaden = [this] { RefreshListe(-1, -1); };
    connect(m_laufende, &QCheckBox::toggled, this, neuLaden);
    connect(m_erledigte, &QCheckBox::toggled, this, neuLaden);
    connect(m_monat, &QComboBox::currentIndexChanged, this, neuLaden);
    connect(m_jahr, &QComboBox::currentIndexChanged, this, neuLaden);
    connect(m_kategorie, &QCheckBox::toggled, this, [this, neuLaden](bool an) {
        m_kategorien->setVisible(an);
        neuLaden();
    });
    connect(m_kategorien, &QComboBox::activated, this, [this, neuLaden] {
        const bool bereit = m_crm.ListenBereit;
        m_crm.ListenBereit = false;
        m_kategorie->setChecked(true);
        m_kategorien->setVisible(true);
        m_crm.ListenBereit = bereit;
        neuLaden();
    });
    const auto zeitraumCombos = [this] {
        const bool an = m_zeitraum->isChecked();
        const int w = m_zeitraumWahl->currentIndex();
        m_monat->setVisible(an && w == CrmListenAbfragen::Monat);
        m_jahr->setVisible(an && (w == CrmListenAbfragen::Monat || w == CrmListenAbfragen::Jahr));
    };
    connect(m_zeitraum, &QCheckBox::toggled, this, [zeitraumCombos, neuLaden] {
        zeitraumCombos();
        neuLaden();
    });
    connect(m_zeitraumWahl, &QComboBox::activated, this, [this, zeitraumCombos, neuLaden] {
        const bool bereit = m_crm.ListenBereit;
        m_crm.ListenBereit = false;
        m_zeitraum->setChecked(true);
        m_crm.ListenBereit = bereit;
        zeitraumCombos();
        neuLaden();
    });
}

QLayout* CrmFilterSeite::filterLeiste() const
{
    return m_filterLeiste;
}

bool CrmFilterSeite::istAktiveSeite() const
{
    return m_crm.isVisible() && m_crm.seitenFrame(m_crm.aktiveSeite()) == this;
}

void CrmFilterSeite::filterListenFuellen(QListWidget* const listen[3], Database& db, int objSort)
{
    const auto eintrag = [](QListWidget* l, const QString& text, int nummer) {
        auto* i = new QListWidgetItem(text, l);
        i->setData(kRolleNummer, nummer);
    };
    for (int n = 0; n < 3; ++n)
        listen[n]->clear();
    // Houses: "[alle]", then by the chosen order.
    eintrag(listen[0], QStringLiteral("[alle]"), -1);
    const QString ordnung = objSort == 1 ? QStringLiteral("OSTRASSE")
        : objSort == 2                   ? QStringLiteral("OPLZORT, OSTRASSE")
        : objSort == 3                   ? QStringLiteral("OBEZ, OSTRASSE")
                                         : QStringLiteral("ONR");
    QString sql = QStringLiteral("select ONR, OBEZ, OSTRASSE from OBJEKTE where ONR > 0");
    SqlParams p;
    if (Vars->AlleObjekte != 1) {
        sql += QStringLiteral(" and VERWNR = :V");
        p.insert(QStringLiteral("V"), Vars->AktVerwNr);
    }
    Query q(db, sql + QStringLiteral(" order by ") + ordnung);
    q.bind(p);
    q.exec();
    while (q.next()) {
        const QString nr = QStringLiteral("%1").arg(q.value(0).toInt(), 3, 10, QLatin1Char('0'));
        const QString name = q.value(1).toString().trimmed(), strasse = q.value(2).toString().trimmed();
        const QString text = (objSort == 1 || objSort == 2) ? strasse + QStringLiteral(", ") + name : name + QStringLiteral(", ") + strasse;
        eintrag(listen[0], nr + u' ' + text, q.value(0).toInt());
    }
    // Staff: the CRM lists with "[alle]" second.
    const CrmVars& v = crmVars();
    for (int i = 0; i < v.MitarbeiterNamen.size(); ++i) {
        eintrag(listen[1], v.MitarbeiterNamen[i], v.MitarbeiterIDs.value(i).toInt());
        if (i == 0)
            eintrag(listen[1], QStringLiteral("[alle]"), -1);
    }
    if (v.MitarbeiterNamen.isEmpty())
        eintrag(listen[1], QStringLiteral("[alle]"), -1);
    // Companies: the shared list, read from DOMV.INI when nothing is in it yet.
    CrmVars& cv = crmVars();
    if (cv.FirmenFilter.size() <= 1) {
        const IniFile ini(UserDatenPfad + QStringLiteral("DOMV.INI"));
        for (const QString& knr : ini.keys(QStringLiteral("BETEILIGTEFIRMEN"))) {
            bool ok = false;
            const int k = knr.toInt(&ok);
            if (ok && k != -1)
                cv.FirmenFilter.append({ini.readString(QStringLiteral("BETEILIGTEFIRMEN"), knr), k});
        }
    }
    firmenListeAbgleichen(listen[2]);
}

int CrmFilterSeite::eintragNummer(const QListWidget* liste, int zeile)
{
    const QListWidgetItem* i = liste->item(zeile);
    return i ? i->data(kRolleNummer).toInt() : -1;
}

void CrmFilterSeite::firmenListeAbgleichen(QListWidget* liste)
{
    const QList<CrmVars::FirmaFilter>& firmen = crmVars().FirmenFilter;
    bool gleich = liste->count() == firmen.size();
    for (int i = 0; gleich && i < firmen.size(); ++i)
        gleich = liste->item(i)->text() == firmen[i].name && eintragNummer(liste, i) == firmen[i].knr;
    if (gleich)
        return;
    const int gewaehlt = liste->currentRow() >= 0 ? eintragNummer(liste, liste->currentRow()) : -1;
    const QSignalBlocker block(liste);
    liste->clear();
    for (const CrmVars::FirmaFilter& f : firmen) {
        auto* i = new QListWidgetItem(f.name, liste);
        i->setData(kRolleNummer, f.knr);
    }
    for (int i = 0; i < liste->count(); ++i)
        if (eintragNummer(liste, i) == gewaehlt)
            liste->setCurrentRow(i);
}

void CrmFilterSeite::einrichten(int erlUnerl)
{
    // The first caption of the filter column stands on the line of the command
    // bar's caption, and both lists begin level.
    m_filterTitel[0]->setFixedHeight(m_werkzeug->sizeHint().height());
    m_filterTitel[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const bool bereit = m_crm.ListenBereit;
    m_crm.ListenBereit = false;
    const QLocale de;
    const QDate heute = QDate::currentDate();
    for (int m = 1; m <= 12; ++m)
        m_monat->addItem(de.standaloneMonthName(m));
    m_monat->setCurrentIndex(heute.month() - 1);
    for (int j = heute.year() - 10; j <= heute.year() + 1; ++j)
        m_jahr->addItem(QString::number(j));
    m_jahr->setCurrentIndex(10);
    for (const CrmVars::Kategorie& k : crmVars().CRMKategorien)
        m_kategorien->addItem(k.BEZEICHNUNG, k.ID);
    m_kategorien->setCurrentIndex(0);
    filterListenFuellen(m_filter, m_db, m_crm.ObjSort());
    m_laufende->setChecked(erlUnerl & 1);
    m_erledigte->setChecked(erlUnerl & 2);
    m_crm.ListenBereit = bereit;
}

int CrmFilterSeite::laufendWert() const
{
    return (m_laufende->isChecked() ? 1 : 0) | (m_erledigte->isChecked() ? 2 : 0);
}

CrmListenAbfragen::Filter CrmFilterSeite::filter() const
{
    const CrmVars& v = crmVars();
    CrmListenAbfragen::Filter f;
    f.mitarbeiterId = v.CRMFilterMitarbeiterID;
    f.firmaKnr = v.CRMFilterFirmaKNR;
    f.onr = v.CRMFilterONR;
    if (m_art == CrmVars::Aufgabe) {
        f.enr = v.CRMFilterEinheitNr;
        f.personKnr = v.CRMFilterPersonKNR;
    }
    f.laufend = laufendWert();
    // The first entry stands for every category (but on the overview).
    f.kategorieAktiv = m_kategorie->isChecked() && m_kategorien->currentIndex() >= (m_aufbau.ersteKategorieFiltert ? 0 : 1);
    f.kategorieId = f.kategorieAktiv ? m_kategorien->currentData().toInt() : -1;
    f.zeitraumAktiv = m_zeitraum->isChecked();
    f.zeitraum = m_zeitraumWahl->currentIndex();
    f.monat = m_monat->currentIndex() + 1;
    f.jahr = m_jahr->currentText().toInt();
    f.tageGruen = v.TageGruen;
    f.suche = m_crm.SuchText();
    return f;
}

void CrmFilterSeite::filterListeGeklickt(int n)
{
    if (!m_crm.ListenBereit || m_filter[n]->count() == 0 || !m_filter[n]->currentItem())
        return;
    const int nummer = eintragNummer(m_filter[n], m_filter[n]->currentRow());
    CrmVars& v = crmVars();
    if (n == 0) {
        v.CRMFilterONR = nummer;
        // A house of its own: the unit and person chosen elsewhere no longer hold.
        if (m_aufbau.hausLoeschtPerson) {
            v.CRMFilterEinheitNr = -1;
            v.CRMFilterPersonKNR = -1;
        }
    } else if (n == 1) {
        v.CRMFilterMitarbeiterID = nummer;
    } else {
        v.CRMFilterFirmaKNR = nummer;
    }
    andereSeitenMarkieren();
    RefreshListe(-1, -1);
}

void CrmFilterSeite::firmaHinzufuegen()
{
    int knr = -1;
    QString name;
    if (!firmaWaehlen()(this, knr, name))
        return;
    const int pos = crmVars().FirmaFilterHinzufuegen(name, knr);
    firmenListeAbgleichen(m_filter[2]);
    m_filter[2]->setCurrentRow(pos);
    filterListeGeklickt(2);
}

void CrmFilterSeite::firmaEntfernen()
{
    const int zeile = m_filter[2]->currentRow();
    if (!crmVars().RemoveFilterItem(zeile))
        return;
    firmenListeAbgleichen(m_filter[2]);
    m_filter[2]->setCurrentRow(0);
    filterListeGeklickt(2);
}

QVariant CrmFilterSeite::listenStil(const Dataset& ds, int zeile, const QString& feld, const QString& datumFeld, int rolle, const QFont& schrift,
                                    const QStringList& nieGrau)
{
    if (CrmListenSymbole::istSymbol(feld) && (rolle == Qt::DecorationRole || rolle == Qt::ToolTipRole)) {
        const QVariant wert = ds.hasField(feld) ? ds.value(zeile, feld) : QVariant();
        if (rolle == Qt::DecorationRole)
            return CrmListenSymbole::bild(feld, wert);
        // The house, staff and company pictures are named by their row's texts.
        static const QHash<QString, QString> verweis{{QStringLiteral("OBJEKT_ICON"), QStringLiteral("OBJ_INFO")},
                                                     {QStringLiteral("MITARBEITER_ICON"), QStringLiteral("MITARBEITER_ID")},
                                                     {QStringLiteral("KONTAKT_ICON"), QStringLiteral("FIRMEN_ID")}};
        if (const auto it = verweis.constFind(feld); it != verweis.cend())
            return ds.hasField(*it) ? ds.value(zeile, *it).toString().trimmed() : QString();
        return CrmListenSymbole::text(feld, wert);
    }
    const bool erledigt = ds.value(zeile, QStringLiteral("STATUS")).toInt() == CrmVars::kErledigt;
    if (rolle == Qt::ForegroundRole) {
        if (erledigt)
            return nieGrau.contains(feld) ? QVariant() : QVariant(QColor(125, 125, 125));
        if (feld == datumFeld)
            return ampelFarbeDesTages(ds.value(zeile, feld));
        return {};
    }
    if (rolle == Qt::FontRole && !erledigt && feld == QLatin1String("BETREFF") && ds.value(zeile, QStringLiteral("PRIORITAET")).toInt() == 1) {
        QFont f = schrift;
        f.setBold(true);
        return f;
    }
    return {};
}

QString CrmFilterSeite::datumText(const Dataset& ds, int zeile, const QString& feld)
{
    const QVariant d = ds.value(zeile, feld);
    return d.isNull() || !d.isValid() ? QString() : CrmVars::CRMDateText(d.toDateTime());
}

void CrmFilterSeite::filterAuswahlWiederherstellen()
{
    const bool bereit = m_crm.ListenBereit;
    m_crm.ListenBereit = false;
    firmenListeAbgleichen(m_filter[2]);
    const CrmVars& v = crmVars();
    const int werte[] = {v.CRMFilterONR, v.CRMFilterMitarbeiterID, v.CRMFilterFirmaKNR};
    for (int n = 0; n < 3; ++n) {
        QList<int> nummern;
        for (int r = 0; r < m_filter[n]->count(); ++r)
            nummern << eintragNummer(m_filter[n], r);
        m_filter[n]->setCurrentRow(Tcrm_DM::FilterAuswahlIndex(nummern, werte[n]));
    }
    const QListWidgetItem* m = m_filter[1]->currentItem();
    m_filterTitel[1]->setText(m ? QStringLiteral("Mitarbeiter: ") + m->text() : QStringLiteral("Mitarbeiter:"));
    const int o = m_filter[0]->currentRow();
    m_filterTitel[0]->setText(o > 0 ? QStringLiteral("Objekt: ") + m_filter[0]->item(o)->text().left(3) : QStringLiteral("Objekte: [alle]"));
    const QListWidgetItem* f = m_filter[2]->currentItem();
    m_filterTitel[2]->setText(f ? QStringLiteral("Firma: ") + f->text() : QStringLiteral("Firmen:"));
    m_crm.ListenBereit = bereit;
}

QAction* CrmFilterSeite::befehl(const char* name, const QString& text, const QString& hinweis)
{
    QAction* a = m_werkzeug->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    if (!hinweis.isEmpty())
        a->setToolTip(hinweis);
    return a;
}

void CrmFilterSeite::groessenSetzen(int breite, int objekte, int mitarbeiter)
{
    // The filter column's width once the page has its size.
    QTimer::singleShot(0, this, [this, breite] { m_split->setSizes({breite, std::max(1, m_split->width() - breite)}); });
    if (objekte >= 0 && mitarbeiter >= 0)
        m_listenSplit->setSizes({objekte, mitarbeiter, std::max(40, m_listenSplit->height() - objekte - mitarbeiter)});
}

void CrmFilterSeite::groessenLesen(int& breite, int& objekte, int& mitarbeiter) const
{
    const QList<int> breiten = m_split->sizes(), hoehen = m_listenSplit->sizes();
    if (breiten.value(0) > 0)
        breite = breiten.value(0);
    if (hoehen.value(0) > 0 && hoehen.value(1) > 0) {
        objekte = hoehen.value(0);
        mitarbeiter = hoehen.value(1);
    }
}

void CrmFilterSeite::zeilenBefehleBauen(const QString& titel, const QString& loeschHinweis, const QString& neuHinweis,
                                        std::function<void()> bearbeiten, std::function<void()> loeschen, std::function<void()> neu)
{
    m_werkzeug->addWidget(new QLabel(titel, m_werkzeug));
    connect(befehl("dxBarButtonBearbeiten", QStringLiteral("&Bearbeiten"), QStringLiteral("Bearbeiten (Doppelklick oder Alt+B)")),
            &QAction::triggered, this, std::move(bearbeiten));
    QAction* l = befehl("dxBarButtonLoeschen", QStringLiteral("&Löschen"), loeschHinweis);
    l->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    connect(l, &QAction::triggered, this, std::move(loeschen));
    connect(befehl("dxBarButtonNeu", QStringLiteral("&Neu"), neuHinweis), &QAction::triggered, this, std::move(neu));
}

void CrmFilterSeite::listeBauen(Dataset& ds, const QList<GruppierteListe::Spalte>& spalten, const QString& datumFeld, const QString& name,
                                bool mitGruppieren, QWidget* platz)
{
    m_baum = new QTreeView(platz ? platz : this);
    m_baum->setObjectName(name);
    m_gl = new GruppierteListe(this);
    m_gl->gruppenFarbe = QColor(0, 0, 128);
    m_gl->gruppenText = [this](const QVariant& wert, int) { return vorgangGruppenText(wert); };
    m_gl->zellText = [&ds, datumFeld](int zeile, const QString& feld) {
        if (feld == datumFeld)
            return datumText(ds, zeile, feld);
        if (CrmListenSymbole::istSymbol(feld))
            return QString();
        if (feld == QLatin1String("ANZ_DOC")) {
            const int n = ds.value(zeile, feld).toInt();
            return n > 0 ? QString::number(n) : QString();
        }
        return ds.value(zeile, feld).toString();
    };
    m_gl->zellStil = [this, &ds, datumFeld](int zeile, const QString& feld, int rolle) {
        return listenStil(ds, zeile, feld, datumFeld, rolle, m_baum->font());
    };
    m_gl->setQuelle(&ds, spalten);
    m_spalten = spalten;
    m_baum->setModel(m_gl);
    // The column filters: a column's texts (an icon column's by their names).
    m_kopf = new CrmSpaltenKopf(m_baum);
    m_baum->setHeader(m_kopf);
    m_kopf->zeilen = [&ds] { return ds.isOpen() ? ds.recordCount() : 0; };
    m_kopf->filterText = [this, &ds](int zeile, int spalte) {
        const QString feld = m_spalten.value(spalte).feld;
        return CrmListenSymbole::istSymbol(feld) ? listenStil(ds, zeile, feld, {}, Qt::ToolTipRole, {}).toString() : m_gl->zellText(zeile, feld);
    };
    connect(m_kopf, &CrmSpaltenKopf::geaendert, this, [this] {
        if (m_kopf->aktiv())
            m_gl->zeilenFilter = [this](int zeile) { return m_kopf->behalten(zeile); };
        else
            m_gl->zeilenFilter = {};
        listeUmbauen();
    });
    m_baum->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_baum->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_baum->setUniformRowHeights(true);
    m_baum->setIconSize(QSize(16, 16));
    if (!platz)
        m_listenPlatz->addWidget(m_baum, 1);
    // The row commands of the shared menu act on the dataset's current row.
    connect(m_baum->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, &ds](const QModelIndex& i) {
        const int z = m_gl->zeile(i);
        if (z >= 0 && ds.isOpen() && !ds.isEditing() && z != ds.currentRow())
            ds.setCurrentRow(z);
    });
    if (!mitGruppieren)
        return;
    m_gruppieren = new QCheckBox(QStringLiteral("Gruppieren"), this);
    m_gruppieren->setObjectName(QStringLiteral("dxBarCheckGruppieren"));
    if (auto* leiste = qobject_cast<QBoxLayout*>(m_filterLeiste))
        leiste->insertWidget(0, m_gruppieren);
    connect(m_gruppieren, &QCheckBox::toggled, this, [this] {
        if (m_eingerichtet && m_crm.ListenBereit) {
            listeUmbauen();
            m_baum->setFocus();
        }
    });
}

int CrmFilterSeite::spalte(const QString& feld) const
{
    for (int c = 0; c < m_spalten.size(); ++c)
        if (m_spalten[c].feld == feld)
            return c;
    return -1;
}

QModelIndex CrmFilterSeite::ersteZeile() const
{
    const QModelIndex erste = m_gl->index(0, 0);
    return erste.isValid() && m_gl->zeile(erste) < 0 ? m_gl->index(0, 0, erste) : erste;
}

void CrmFilterSeite::spaltenBreiten(const QString& datumFeld)
{
    QHeaderView* kopf = m_baum->header();
    for (int c = 0; c < m_gl->columnCount(); ++c) {
        const QString feld = m_spalten.value(c).feld;
        if (c == 0) {
            kopf->setSectionResizeMode(c, QHeaderView::Stretch);
        } else if (CrmListenSymbole::istSymbol(feld)) {
            kopf->setSectionResizeMode(c, QHeaderView::Fixed);
            kopf->resizeSection(c, 34); // the picture and the filter's arrow
        } else if (feld == datumFeld) {
            kopf->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        }
    }
}

void CrmFilterSeite::vorgangBetreffeLaden(const QString& sql)
{
    m_vorgangBetreffe.clear();
    Query q(m_db, sql);
    q.exec();
    while (q.next())
        m_vorgangBetreffe.insert(q.value(0).toInt() < 1 ? -1 : q.value(0).toInt(), q.value(1).toString());
}

QString CrmFilterSeite::vorgangGruppenText(const QVariant& wert) const
{
    const int id = wert.isNull() || wert.toInt() < 1 ? -1 : wert.toInt();
    return CrmUeberblick::gruppenText(id, m_vorgangBetreffe.value(id));
}

void CrmFilterSeite::kategorienAbgleichen()
{
    const QList<CrmVars::Kategorie>& k = crmVars().CRMKategorien;
    bool gleich = m_kategorien->count() == k.size();
    for (int i = 0; gleich && i < k.size(); ++i)
        gleich = m_kategorien->itemText(i) == k[i].BEZEICHNUNG && m_kategorien->itemData(i).toInt() == k[i].ID;
    if (gleich)
        return;
    const QSignalBlocker block(m_kategorien);
    const QVariant gewaehlt = m_kategorien->currentData();
    m_kategorien->clear();
    for (const CrmVars::Kategorie& e : k)
        m_kategorien->addItem(e.BEZEICHNUNG, e.ID);
    m_kategorien->setCurrentIndex(std::max(0, m_kategorien->findData(gewaehlt)));
}

void CrmFilterSeite::listenAbfrageOeffnen(Dataset& ds)
{
    kategorienAbgleichen();
    if (ds.isEditing())
        ds.cancel();
    ds.close();
    ds.clearParams();
    const CrmListenAbfragen::Abfrage a = CrmListenAbfragen::ListenAbfrage(filter(), m_art);
    ds.setSelectSql(a.sql);
    for (auto it = a.params.begin(); it != a.params.end(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
}

void CrmFilterSeite::zeileBearbeiten(Dataset& ds, int z, const std::function<bool()>& editor)
{
    if (!ds.isOpen() || z < 0 || z >= ds.recordCount())
        return;
    ds.setCurrentRow(z);
    const int id = ds.value(QStringLiteral("ID")).toInt();
    if (!editor())
        return;
    CrmVars& v = crmVars();
    (m_art == CrmVars::Vorgang ? v.VorgaengeNeuLaden : v.AufgabenNeuLaden) = true;
    v.UeberblickNeuLaden = true;
    RefreshListe(m_art, id);
}

void CrmFilterSeite::zeileLoeschen(Dataset& ds, int z, int naechste)
{
    if (!ds.isOpen() || ds.isEmpty() || z < 0 || z >= ds.recordCount()) {
        MsgDlg(CrmUeberblick::kMsgKeinEintrag, MsgKind::Information);
        return;
    }
    const int id = ds.value(z, QStringLiteral("ID")).toInt();
    const int anzDoc = ds.value(z, QStringLiteral("ANZ_DOC")).toInt();
    if (MsgDlg(CrmListenAbfragen::LoeschFrage(m_art, id, ds.value(z, QStringLiteral("BETREFF")).toString(), anzDoc), MsgKind::Confirmation,
               MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    const int naechsteId = naechste >= 0 && naechste < ds.recordCount() ? ds.value(naechste, QStringLiteral("ID")).toInt() : -1;
    CrmListenAktionen::EintragLoeschen(m_db, m_art, id);
    CrmVars& v = crmVars();
    v.UeberblickNeuLaden = true;
    v.SeitenlisteNeuLaden = true;
    if (m_art == CrmVars::Vorgang)
        v.AufgabenNeuLaden = v.AnrufeNeuLaden = true;
    RefreshListe(m_art, naechsteId);
}

}

#include "masterdata/ui/TBetreutForm.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_3.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportTexts.h"
#include "masterdata/Betreuung.h"
#include "masterdata/Geraete.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/Kontaktaktionen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace domv {

namespace {
struct Text {
    const char* spalte;
    const char* titel;
    int laenge;
};
QLabel* textFeld(QWidget* p, const QString& name)
{
    auto* l = new QLabel(p);
    l->setObjectName(name);
    l->setMinimumWidth(280);
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return l;
}
}

TBetreutForm::TBetreutForm(Dataset& betreut, QWidget* parent)
    : QDialog(parent)
    , m_ds(betreut)
    , m_db(betreut.database())
{
    setObjectName(QStringLiteral("BetreutForm"));
    setWindowTitle(QStringLiteral("Betreutes Wohnen"));
    auto* bar = new QHBoxLayout;
    QPushButton* ok = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"), QKeySequence(QStringLiteral("Ctrl+Z")));
    QPushButton* abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    QPushButton* druck = Fensterteile::barButton(bar, this, QStringLiteral("PrintBtn"), QStringLiteral("&Drucken"), QKeySequence(QStringLiteral("Ctrl+D")));
    QPushButton* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("cxPageControl1"));

    auto text = [this](QWidget* p, QFormLayout* f, const Text& t) {
        QLineEdit* e = Fensterteile::edit(p, QString::fromLatin1(t.spalte), t.laenge);
        e->setMinimumWidth(300);
        m_texte.insert(QString::fromLatin1(t.spalte), e);
        f->addRow(QString::fromUtf8(t.titel), e);
    };
    auto memo = [this](QWidget* p, QFormLayout* f, const char* spalte, const char* titel) {
        auto* m = new QPlainTextEdit(p);
        m->setObjectName(QString::fromLatin1(spalte));
        m->setFixedHeight(70);
        m_memos.insert(QString::fromLatin1(spalte), m);
        f->addRow(QString::fromUtf8(titel), m);
    };
    auto liste = [this](QWidget* p, QFormLayout* f, const char* spalte, const char* titel, const QStringList& werte, bool frei, int laenge) {
        auto* c = frei ? Fensterteile::auswahlliste(p, QString::fromLatin1(spalte), laenge) : new QComboBox(p);
        c->setObjectName(QString::fromLatin1(spalte));
        c->addItems(werte);
        m_listen.insert(QString::fromLatin1(spalte), c);
        f->addRow(QString::fromUtf8(titel), c);
    };
    auto rolle = [this](QWidget* p, QGridLayout* g, int r, const QString& titel) {
        const Betreuung::Rolle& ro = Betreuung::kRollen[r];
        const int zeile = g->rowCount();
        g->addWidget(new QLabel(titel, p), zeile, 0);
        RollenTexte& t = m_rollen[r];
        t.name = textFeld(p, QStringLiteral("%1_Name").arg(QString::fromLatin1(ro.spalte)));
        g->addWidget(t.name, zeile, 1);
        QPushButton* w = Fensterteile::knopf(p, QString::fromLatin1(ro.waehlen), QStringLiteral("..."), QStringLiteral("Kontakt auswählen"));
        QPushButton* e = Fensterteile::knopf(p, QString::fromLatin1(ro.entfernen), QStringLiteral("X"), QStringLiteral("Zuordnung entfernen"));
        w->setFixedWidth(36);
        e->setFixedWidth(36);
        g->setColumnStretch(1, 1);
        g->addWidget(w, zeile, 2);
        g->addWidget(e, zeile, 3);
        connect(w, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this, r] { rolleWaehlen(r); }));
        connect(e, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this, r] { rolleEntfernen(r); }));
        if (ro.mitAdresse) {
            t.adresse = textFeld(p, QStringLiteral("%1_Adresse").arg(QString::fromLatin1(ro.spalte)));
            t.tel = textFeld(p, QStringLiteral("%1_Tel").arg(QString::fromLatin1(ro.spalte)));
            t.fax = textFeld(p, QStringLiteral("%1_Fax").arg(QString::fromLatin1(ro.spalte)));
            g->addWidget(new QLabel(QStringLiteral("Adresse: "), p), zeile + 1, 0);
            g->addWidget(t.adresse, zeile + 1, 1);
            g->addWidget(new QLabel(QStringLiteral("Tel.: "), p), zeile + 2, 0);
            g->addWidget(t.tel, zeile + 2, 1);
            g->addWidget(new QLabel(QStringLiteral("Fax: "), p), zeile + 3, 0);
            g->addWidget(t.fax, zeile + 3, 1);
        }
    };

    // "Bewohnerdaten"
    {
        QWidget* s = seite(QStringLiteral("Bewohnerdaten"));
        auto* f = new QFormLayout(s);
        m_name = textFeld(s, QStringLiteral("NameLabel"));
        m_vorname = textFeld(s, QStringLiteral("VornameLabel"));
        f->addRow(QStringLiteral("Name:"), m_name);
        f->addRow(QStringLiteral("Vorname:"), m_vorname);
        m_geburtstag = new Datumsfeld(s);
        m_geburtstag->setObjectName(QStringLiteral("GEBURTSTAG"));
        f->addRow(QStringLiteral("Geburtstag:"), m_geburtstag);
        text(s, f, {"GEBURTSNAME", "Geburtsname:", 82});
        text(s, f, {"GEBURTSORT", "Geburtsort:", 82});
        liste(s, f, "FAMILIENSTAND", "Familienstand:", Betreuung::kFamilienstand, true, 40);
        liste(s, f, "KONFESSION", "Konfession:", Betreuung::kKonfession, true, 40);
        memo(s, f, "INTERESSEN", "Besondere Interessen:");
        memo(s, f, "PROBLEME", "Besondere Probleme:");
    }
    // "Betreuungsdaten"
    {
        QWidget* s = seite(QStringLiteral("Betreuungsdaten"));
        auto* f = new QFormLayout(s);
        liste(s, f, "PFLEGESTUFE", "Pflegestufe:", Betreuung::kPflegestufen, false, 10);
        text(s, f, {"PFLEGEORGA", "Pflegeorganisation:", 127});
        memo(s, f, "PFLEGELEISTUNGEN", "Pflegeleistungen:");
        memo(s, f, "SONSTLEISTUNGEN", "Sonstige Leistungen:");
        text(s, f, {"ESSEN", "Essen:", 120});
        memo(s, f, "VORKEHRUNGEN", "Vorkehrungen für den Todesfall:");
        for (const auto& [spalte, titel] : {std::pair{"PVER", "Patientenverfügung:"}, std::pair{"BVER", "Betreuungsverfügung:"},
                                            std::pair{"VV", "Vorsorge-Vollmacht:"}}) {
            auto* h = new QCheckBox(s);
            h->setObjectName(QString::fromLatin1(spalte));
            m_haken.insert(QString::fromLatin1(spalte), h);
            f->addRow(QString::fromUtf8(titel), h);
        }
        auto* g = new QGridLayout;
        rolle(s, g, 0, QStringLiteral("Zuständig im Todesfall:"));
        rolle(s, g, 1, QStringLiteral("Zuständig bei Geschäftsunfähigkeit:"));
        f->addRow(g);
    }
    // "Medizinische Daten"
    {
        QWidget* s = seite(QStringLiteral("Medizinische Daten"));
        auto* f = new QFormLayout(s);
        memo(s, f, "KRANKHEIT", "Krankheiten:");
        memo(s, f, "DAUERMED", "Dauermedikation:");
        memo(s, f, "BEDARFMED", "Medikamente bei Bedarf:");
        memo(s, f, "HILFSMITTEL", "Heil- und Hilfsmittel:");
    }
    // "Ärzte"
    {
        QWidget* s = seite(QStringLiteral("Ärzte"));
        auto* g = new QGridLayout(s);
        rolle(s, g, 2, QStringLiteral("Hausarzt:"));
        rolle(s, g, 3, QStringLiteral("Facharzt:"));
        rolle(s, g, 4, QStringLiteral("Facharzt:"));
        g->setRowStretch(g->rowCount(), 1);
    }
    // "Versicherungen"
    {
        QWidget* s = seite(QStringLiteral("Versicherungen"));
        auto* lay = new QHBoxLayout(s);
        for (int i = 1; i <= 2; ++i) {
            auto* box = new QGroupBox(i == 1 ? QStringLiteral("Krankenversicherung: ") : QStringLiteral("Haftpflichtversicherung: "), s);
            auto* f = new QFormLayout(box);
            const QByteArray n = QByteArray::number(i);
            for (const auto& [spalte, titel, laenge] : {std::tuple{"VERSICHERUNG", "Versicherung:", 64}, std::tuple{"VNUMMER", "VersicherungsNr:", 20},
                                                       std::tuple{"VSTRASSE", "Strasse:", 40}, std::tuple{"VORT", "PLZ/Ort:", 40},
                                                       std::tuple{"VTEL", "Tel.:", 20}, std::tuple{"VFAX", "Fax:", 20},
                                                       std::tuple{"VBEARBEITER", "Sachbearbeiter:", 40}}) {
                const QByteArray sp = QByteArray(spalte) + n;
                text(box, f, {sp.constData(), titel, laenge});
            }
            lay->addWidget(box);
        }
    }
    // "Angehörige"
    {
        QWidget* s = seite(QStringLiteral("Angehörige"));
        auto* g = new QGridLayout(s);
        for (int r = 5; r < 8; ++r)
            rolle(s, g, r, QStringLiteral("Bezugsperson:"));
        g->setRowStretch(g->rowCount(), 1);
    }
    for (QLineEdit* e : m_texte)
        e->setMinimumWidth(300);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(m_pages);
    lay->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
    berichtDrucken = [this](const QString& typ, const report::ReportBinder& b) { berichtWaehlen(typ, b, this); };
    connect(ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] {
        if (!speichern())
            return;
        m_offen = false;
        accept();
    }));
    connect(abbruch, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] {
        if (m_ds.isEditing())
            m_ds.cancel();
        m_offen = false;
        QDialog::reject();
    }));
    connect(druck, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { drucken(); }));
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(437); });
}

TBetreutForm::~TBetreutForm() = default;

QWidget* TBetreutForm::seite(const QString& name)
{
    auto* s = new QWidget(m_pages);
    m_pages->addTab(s, name);
    return s;
}

int TBetreutForm::zeigen(int onr, int knr, const QString& name, const QString& vorname, QWidget* parent)
{
    if (!DM_3)
        return QDialog::Rejected;
    TBetreutForm f(DM_3->BetreutIBDataSet, parent);
    f.ONR = onr;
    f.KNR = knr;
    f.Name = name;
    f.Vorname = vorname;
    return f.exec();
}

void TBetreutForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_offen)
        laden();
}

void TBetreutForm::laden()
{
    m_ds.close();
    m_ds.setParam(QStringLiteral("Param1"), ONR);
    m_ds.setParam(QStringLiteral("Param2"), KNR);
    m_ds.open();
    if (!m_ds.isEmpty()) {
        m_ds.edit();
    } else {
        m_ds.append();
        m_ds.setValue(QStringLiteral("ONR"), ONR);
        m_ds.setValue(QStringLiteral("KNR"), KNR);
        for (const char* f : {"PVER", "BVER", "VV"})
            m_ds.setValue(QString::fromLatin1(f), QStringLiteral("N"));
    }
    m_name->setText(Name);
    m_vorname->setText(Vorname);
    const QVariant geb = m_ds.value(QStringLiteral("GEBURTSTAG"));
    m_geburtstag->setDatum(geb.isNull() ? QDate() : geb.toDate());
    for (auto it = m_texte.cbegin(); it != m_texte.cend(); ++it)
        it.value()->setText(Fensterteile::feld(m_ds, it.key()));
    for (auto it = m_memos.cbegin(); it != m_memos.cend(); ++it)
        it.value()->setPlainText(m_ds.value(it.key()).toString());
    for (auto it = m_haken.cbegin(); it != m_haken.cend(); ++it)
        it.value()->setChecked(Fensterteile::feld(m_ds, it.key()) == u"J");
    // an empty choice shows the first entry of its list
    for (auto it = m_listen.cbegin(); it != m_listen.cend(); ++it) {
        const QString wert = Fensterteile::feld(m_ds, it.key());
        if (wert.isEmpty())
            it.value()->setCurrentIndex(0);
        else if (it.value()->isEditable())
            it.value()->setCurrentText(wert);
        else
            it.value()->setCurrentIndex(std::max(0, it.value()->findText(wert)));
    }
    for (int r = 0; r < 8; ++r)
        rolleAnzeigen(r);
    m_offen = true;
}

bool TBetreutForm::uebernehmen()
{
    if (!m_geburtstag->gueltig()) {
        MsgDlg(QStringLiteral("Bitte ein gültiges Datum eingeben."), MsgKind::Information);
        m_pages->setCurrentIndex(0);
        m_geburtstag->setFocus();
        return false;
    }
    m_ds.setValue(QStringLiteral("GEBURTSTAG"), m_geburtstag->leer() ? QVariant() : QVariant(m_geburtstag->datum()));
    for (auto it = m_texte.cbegin(); it != m_texte.cend(); ++it)
        Fensterteile::uebernehmen(m_ds, it.key(), it.value()->text().trimmed());
    for (auto it = m_listen.cbegin(); it != m_listen.cend(); ++it)
        Fensterteile::uebernehmen(m_ds, it.key(), it.value()->currentText().trimmed());
    for (auto it = m_memos.cbegin(); it != m_memos.cend(); ++it)
        if (it.value()->toPlainText() != m_ds.value(it.key()).toString())
            m_ds.setValue(it.key(), it.value()->toPlainText().isEmpty() ? QVariant() : QVariant(it.value()->toPlainText()));
    for (auto it = m_haken.cbegin(); it != m_haken.cend(); ++it)
        m_ds.setValue(it.key(), it.value()->isChecked() ? QStringLiteral("J") : QStringLiteral("N"));
    return true;
}

bool TBetreutForm::speichern()
{
    if (!m_ds.isEditing())
        return true;
    if (!uebernehmen())
        return false;
    m_ds.post();
    return true;
}

void TBetreutForm::reject()
{
    if (m_offen && m_ds.isEditing()) {
        if (MsgDlg(QStringLiteral("Änderungen speichern?"), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes) {
            bool ok = false;
            Fensterteile::ausfuehren(this, [&] { ok = speichern(); });
            if (!ok)
                return;
        } else {
            m_ds.cancel();
        }
    }
    m_offen = false;
    QDialog::reject();
}

void TBetreutForm::done(int r)
{
    if (m_ds.isEditing())
        m_ds.cancel();
    Fensterteile::ausfuehren(this, [this] { m_db.commitRetaining(); });
    m_ds.close();
    m_offen = false;
    QDialog::done(r);
}

void TBetreutForm::rolleAnzeigen(int r)
{
    const Betreuung::KontaktTexte t = Betreuung::kontakt(m_db, m_ds.value(QString::fromLatin1(Betreuung::kRollen[r].spalte)));
    RollenTexte& l = m_rollen[r];
    l.name->setText(t.name);
    if (l.adresse) {
        l.adresse->setText(t.adresse);
        l.tel->setText(t.tel);
        l.fax->setText(t.fax);
    }
}

void TBetreutForm::rolleWaehlen(int r)
{
    const Betreuung::Rolle& ro = Betreuung::kRollen[r];
    const QString spalte = QString::fromLatin1(ro.spalte);
    const int aktuell = m_rollen[r].name->text() != QStringLiteral(" ") ? m_ds.value(spalte).toInt() : -1;
    const int knr = Kontaktaktionen::kontaktWaehlen(ONR, false, aktuell, QString::fromUtf8(ro.kategorie));
    if (knr < 1)
        return;
    m_ds.setValue(spalte, knr);
    rolleAnzeigen(r);
}

void TBetreutForm::rolleEntfernen(int r)
{
    RollenTexte& l = m_rollen[r];
    if (MsgDlg(QStringLiteral("Wollen Sie ") + l.name->text() + QStringLiteral(" wirklich löschen ?"), MsgKind::Confirmation,
               MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    m_ds.setValue(QString::fromLatin1(Betreuung::kRollen[r].spalte), 0);
    for (QLabel* t : {l.name, l.adresse, l.tel, l.fax})
        if (t)
            t->clear();
}

void TBetreutForm::drucken()
{
    // printing stores what is typed so far
    if (!speichern())
        return;
    QStringList felder = m_ds.fieldNames();
    felder << QStringLiteral("NAME") << QStringLiteral("VORNAME");
    for (const Betreuung::Rolle& ro : Betreuung::kRollen)
        felder << QString::fromLatin1(ro.spalte) + QStringLiteral("_NAME") << QString::fromLatin1(ro.spalte) + QStringLiteral("_ADRESSE")
               << QString::fromLatin1(ro.spalte) + QStringLiteral("_TEL");
    auto zeilen = std::make_shared<report::ReportRows>(felder);
    QVariantList z;
    for (const QString& f : m_ds.fieldNames()) {
        QVariant v = m_ds.value(f);
        if (f == u"GEBURTSTAG" && !v.isNull())
            v = v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        if ((f == u"PVER" || f == u"BVER" || f == u"VV"))
            v = v.toString() == u"J" ? QStringLiteral("ja") : QStringLiteral("nein");
        z << v;
    }
    z << Name << Vorname;
    for (int r = 0; r < 8; ++r)
        z << m_rollen[r].name->text().trimmed() << (m_rollen[r].adresse ? m_rollen[r].adresse->text() : QString())
          << (m_rollen[r].tel ? m_rollen[r].tel->text() : QString());
    zeilen->append(z);
    m_ds.edit();
    report::Berichtstexte.BerichtTitel = QStringLiteral("Betreutes Wohnen");
    report::Berichtstexte.BerichtHaus = QString::number(ONR).rightJustified(3, u'0') + QStringLiteral("  ") + Name + u' ' + Vorname;
    berichtDrucken(QStringLiteral("TBetreutDlg"), [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("BETREUT"), zeilen.get()); });
}

}

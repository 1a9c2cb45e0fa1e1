#include "correspondence/ui/Datumslistenteile.h"

#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/ui/GruppierteListe.h"
#include "masterdata/ui/Fensterteile.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace domv::Datumslistenteile {

namespace {
const QDate kLeer(1900, 1, 1);
}

QAction* aktion(QToolBar* leiste, QWidget* fenster, const char* name, const QString& text, const QString& taste,
                const std::function<void()>& fn)
{
    QAction* a = leiste->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    if (!taste.isEmpty())
        a->setShortcut(QKeySequence(taste));
    QObject::connect(a, &QAction::triggered, fenster, Fensterteile::geschuetzt(fenster, fn));
    return a;
}

QToolButton* loeschenKnopf(QToolBar* leiste, QWidget* fenster, const QList<Menuepunkt>& punkte)
{
    auto* loeschen = new QToolButton(leiste);
    loeschen->setObjectName(QStringLiteral("LoeschenBtn"));
    loeschen->setText(QStringLiteral("&Löschen"));
    loeschen->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    loeschen->setPopupMode(QToolButton::MenuButtonPopup);
    auto* lm = new QMenu(loeschen);
    for (const Menuepunkt& p : punkte)
        lm->addAction(p.text, fenster, Fensterteile::geschuetzt(fenster, p.fn))->setObjectName(QString::fromLatin1(p.name));
    loeschen->setMenu(lm);
    if (!punkte.isEmpty())
        QObject::connect(loeschen, &QToolButton::clicked, fenster, Fensterteile::geschuetzt(fenster, punkte.first().fn));
    leiste->addWidget(loeschen);
    return loeschen;
}

Filterbereich filterbereich(QWidget* fenster, const QString& zuordnungName, const QString& kontaktText)
{
    Filterbereich f;
    f.w = new QWidget(fenster);
    f.zeilen = new QVBoxLayout(f.w);
    f.zeilen->setContentsMargins(0, 0, 0, 0);
    f.ersteZeile = new QHBoxLayout;
    f.zeilen->addLayout(f.ersteZeile);
    f.ersteZeile->addWidget(new QLabel(QStringLiteral("Auswahl:"), f.w));
    f.zuordnung = new QComboBox(f.w);
    f.zuordnung->setObjectName(zuordnungName);
    f.zuordnung->addItems({QStringLiteral("Objekt/Einheit"), QStringLiteral("Eigentümer"), kontaktText});
    f.ersteZeile->addWidget(f.zuordnung);
    return f;
}

Zeitraumzeile zeitraumZeile(QWidget* w, QHBoxLayout* l, const QStringList& zeitraeume)
{
    Zeitraumzeile z;
    l->addWidget(new QLabel(QStringLiteral("Zeitraum:"), w));
    z.zeitraum = new QComboBox(w);
    z.zeitraum->setObjectName(QStringLiteral("ZeitraumCBox"));
    z.zeitraum->addItems(zeitraeume);
    l->addWidget(z.zeitraum);
    auto datum = [w](const char* name) {
        auto* d = new QDateEdit(w);
        d->setObjectName(QString::fromLatin1(name));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setMinimumDate(kLeer);
        d->setSpecialValueText(QStringLiteral(" "));
        return d;
    };
    z.von = datum("DatumVonEdit");
    z.bis = datum("DatumBisEdit");
    z.bisLabel = new QLabel(QStringLiteral("bis"), w);
    l->addWidget(z.von);
    l->addWidget(z.bisLabel);
    l->addWidget(z.bis);
    l->addWidget(new QLabel(QStringLiteral("Bearbeiter:"), w));
    z.bearbeiter = new QComboBox(w);
    z.bearbeiter->setObjectName(QStringLiteral("BearbeiterCBox"));
    l->addWidget(z.bearbeiter);
    return z;
}

QTableView* raster(QWidget* eltern, const QString& name)
{
    auto* grid = new QTableView(eltern);
    grid->setObjectName(name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    return grid;
}

QTreeView* gruppenAnsicht(QWidget* eltern, const QString& name, GruppierteListe* gruppen)
{
    auto* ansicht = new QTreeView(eltern);
    ansicht->setObjectName(name);
    ansicht->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ansicht->hide();
    gruppen->zeigenIn(ansicht);
    return ansicht;
}

void auswahlVerbinden(QWidget* fenster, QTableView* raster, QTreeView* gruppiert, GruppierteListe* gruppen, Dataset& ds,
                      const std::function<void()>& bearbeiten)
{
    QObject::connect(gruppiert->selectionModel(), &QItemSelectionModel::currentChanged, fenster, [gruppen, &ds](const QModelIndex& i) {
        const int z = gruppen->zeile(i);
        if (z >= 0 && z != ds.currentRow())
            ds.setCurrentRow(z);
    });
    QObject::connect(gruppiert, &QTreeView::doubleClicked, fenster, Fensterteile::geschuetzt(fenster, bearbeiten));
    QObject::connect(raster, &QTableView::doubleClicked, fenster, Fensterteile::geschuetzt(fenster, bearbeiten));
    QObject::connect(raster->selectionModel(), &QItemSelectionModel::currentRowChanged, fenster, [&ds](const QModelIndex& i) {
        if (i.isValid() && i.row() != ds.currentRow())
            ds.setCurrentRow(i.row());
    });
}

Suchzeile suchzeile(QWidget* eltern, QWidget* fenster, const QString& endeText, const QString& endeHinweis,
                    const std::function<void()>& neuLesen)
{
    Suchzeile z;
    z.layout = new QHBoxLayout;
    z.suche = new QLineEdit(eltern);
    z.suche->setObjectName(QStringLiteral("SuchEdit"));
    z.suche->setPlaceholderText(QStringLiteral("Suche starten... (Hier klicken oder F4)"));
    z.ende = new QToolButton(eltern);
    z.ende->setObjectName(QStringLiteral("SucheBeendenBtn"));
    z.ende->setText(endeText);
    if (!endeHinweis.isEmpty())
        z.ende->setToolTip(endeHinweis);
    z.ende->hide();
    z.layout->addWidget(z.suche, 1);
    z.layout->addWidget(z.ende);
    z.suche->installEventFilter(fenster);
    QObject::connect(z.suche, &QLineEdit::editingFinished, fenster, neuLesen);
    QLineEdit* suche = z.suche;
    QToolButton* ende = z.ende;
    QObject::connect(z.ende, &QToolButton::clicked, fenster, [suche, ende, neuLesen] {
        suche->clear();
        ende->hide();
        neuLesen();
    });
    return z;
}

bool sucheTaste(QKeyEvent* e, QLineEdit* suche)
{
    if (e->key() != Qt::Key_F4)
        return false;
    suche->setFocus();
    return true;
}

void fuellen(QComboBox* c, const EntryList& liste)
{
    c->clear();
    c->addItem(QStringLiteral("<alle>"), -1);
    for (const ListEntry& e : liste)
        c->addItem(e.Text, e.Key);
}

int gewaehlt(const QComboBox* c)
{
    return c->currentIndex() <= 0 ? -1 : c->currentData().toInt();
}

std::shared_ptr<report::ReportRows> druckzeilen()
{
    return std::make_shared<report::ReportRows>(QStringList{QStringLiteral("DATUM"), QStringLiteral("ZEIT"), QStringLiteral("BETREFF"),
                                                            QStringLiteral("ZUORDNUNG"), QStringLiteral("BEARBEITER"),
                                                            QStringLiteral("DOKUMENT")});
}

QMap<QString, QString> drucktexte(const QString& titel, const QComboBox* einheit, const QComboBox* haus, const QComboBox* bearbeiter,
                                  const QComboBox* kontakt, const QComboBox* eig, const QString& kategorie)
{
    return {{QStringLiteral("Nachweisliste"), titel},
            {QStringLiteral("Bewohner"), einheit->currentText()},
            {QStringLiteral("Objekt"), haus->currentText()},
            {QStringLiteral("Bearbeiter"), bearbeiter->currentText()},
            {QStringLiteral("Kontakt"), kontakt->currentText()},
            {QStringLiteral("Eigentuemer"), eig->currentText()},
            {QStringLiteral("Kategorie"), kategorie}};
}

void drucken(QWidget* fenster, const BerichtDrucken& fang, const QString& typ, const QString& quelle,
             const std::shared_ptr<report::ReportRows>& zeilen, const QMap<QString, QString>& texte)
{
    const report::ReportBinder binder = [zeilen, texte, quelle](report::Report& r) {
        r.setDataSource(quelle, zeilen.get());
        for (auto it = texte.cbegin(); it != texte.cend(); ++it)
            if (report::ReportElement* e = r.layout().element(it.key()))
                e->text = it.value();
    };
    if (fang)
        fang(typ, binder);
    else
        berichtWaehlen(typ, binder, fenster);
}

}

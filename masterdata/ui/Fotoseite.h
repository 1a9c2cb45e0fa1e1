// The photo pages of the house, unit and equipment windows: a list of photos
// (description and the path of a picture file), the current picture scaled into
// its frame, and the commands "&Neu", "&Ändern", "&Entfernen"/"&Löschen",
// "&Originalgrösse", "&Anderer Ort". Files are referenced by path only.
#pragma once
#include <QPixmap>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTableView;

namespace domv {

class Dataset;

class Fotoseite : public QWidget {
    Q_OBJECT
public:
    struct Art {
        QString knopfEndung;    // object names "FotoAdd" + it, "FotoEd" + it, ... ("BitBtn", "Btn")
        QString loeschenText;   // "&Entfernen" or "&Löschen"
        QString msgKeinBild;    // "&Originalgrösse" without a picture shown
        bool ortNurMitBild = false;   // the line "Ort:" only while a picture is shown
        bool fensterNachBild = false; // the view window sized to the picture
        bool mitVerschoben = true;    // "Verschoben/gelöscht" for a missing file
    };
    // neueZeile fills the keys of a photo row just appended (ID, house/unit or device).
    Fotoseite(Dataset& fotos, Art art, std::function<void(Dataset&)> neueZeile, QWidget* parent = nullptr);

    // Shows the current photo (the display routine of the data source).
    void anzeigen();
    // A picture is displayed.
    bool bildGezeigt() const { return !m_bild.isNull(); }
    const QPixmap& bild() const { return m_bild; }
    // Runs after every command that stored a row.
    std::function<void()> gespeichert;

    void neu();
    void aendern();
    void entfernen();
    void anderOrt();
    void originalgroesse();
    // The dataset was opened anew (its fields may differ): the grid's columns are set again.
    void neuGeoeffnet() { m_spalten = false; anzeigen(); }

private:
    bool leer() const;
    void nachher();

    Dataset& m_ds;
    Art m_art;
    std::function<void(Dataset&)> m_neueZeile;
    QPixmap m_bild;
    bool m_spalten = false;
    QTableView* m_grid = nullptr;
    QLabel* m_bildLabel = nullptr;
    QLabel* m_ort = nullptr;
    QLabel* m_verschoben = nullptr;
};

}

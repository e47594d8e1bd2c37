// The help texts of the ribbon buttons, set as their tool tips by the form's text pass. KtButton puts
// the head (title and shortcut) in front when the tool tip shows.
#include "OrbelGUI/mainwindow/GUI_OrbelTables.h"
#include "OrbelGUI/mainwindow/KtButton.h"

#include <QCoreApplication>

namespace orbelform {

// TR hands the literal back unchanged and translates nothing itself; the lookup happens later, in
// richToolTip and retranslateToolTips. That split matters because the table is constant data: a
// real translation call here would fix the texts before a translator could be installed, and a
// later change of language would not reach them. The context "GUI_Orbel" must stay equal to the
// one passed to QCoreApplication::translate below, since context and source text together form the
// key. When no entry matches, Qt returns the source text, so the button then shows German.
#define TR(text) QT_TRANSLATE_NOOP("GUI_Orbel", text)

using U = Ui_GUI_Orbel;

// Each row ties one button of the form, named through a member pointer, to its help text. The row
// order has no effect, since a row touches only its own button; if a button were listed twice, the
// later row would win, because setToolTip replaces the former text. Texts fill the three slots
// from the front and nullptr marks the rest. The whole literal is the lookup key, including double
// spaces and a trailing "\n", so even a small correction of a German text detaches it from its
// existing translations. Adjacent literals inside one TR are joined by the compiler into one key,
// so where they are broken across lines does not matter.
const ToolTipRow toolTips[] = {
    { &U::tb_file_project_open, HelpKind::Plain,
        { TR("Mit dieser Funktion können Sie ein gespeichertes Projekt im YQT-Format einladen."), nullptr, nullptr } },
    { &U::tb_file_project_add, HelpKind::Plain,
        { TR("Mit dieser Funktion laden Sie eine Projektdatei zum aktuell bereits vorhandenen Projekt hinzu, ohne die "
             "vorherigen Objekte zu löschen."),
            nullptr, nullptr } },
    { &U::tb_file_project_save, HelpKind::Plain,
        { TR("Mit dieser Funktion speichern Sie alle Objekte der Objektliste als Projekt in eine YQT-Datei, sodass Sie "
             "diese später bei Bedarf jederzeit wieder einladen können.\n"),
            nullptr, nullptr } },
    { &U::tb_file_project_saveas, HelpKind::Plain,
        { TR("Diese Funktion ermöglicht Ihnen das Speichern eines Projektes unter einem neuen Namen."), nullptr,
            nullptr } },
    { &U::tb_file_project_last, HelpKind::Plain,
        { TR("Hier öffnen Sie eine Liste mit den zuletzt geöffneten Dateien, um sie wieder in das Projekt "
             "einzuladen.\n"),
            nullptr, nullptr } },
    { &U::tb_file_project_text, HelpKind::Plain,
        { TR("Hier bearbeiten Sie den Namen und die Beschreibung des aktuellen Projektes."), nullptr, nullptr } },
    { &U::tb_file_formats_import, HelpKind::Plain,
        { TR("Mit dieser Funktion können Sie Dateien in einigen Fremdformaten in die Software importieren."), nullptr,
            nullptr } },
    { &U::tb_file_formats_export, HelpKind::Plain,
        { TR("Mit dieser Funktion können Sie die aktuell ausgewählten Objekte in einem Fremdformat abspeichern."),
            nullptr, nullptr } },
    { &U::tb_file_container_unpack, HelpKind::Plain,
        { TR("Mit dieser Funktion können Sie komplette Projekte in Form eines Containers von anderen Rechnern "
             "übertragen oder von anderen Personen übernehmen.\n"),
            nullptr, nullptr } },
    { &U::tb_file_container_pack, HelpKind::Plain,
        { TR("Mit dieser Funktion können Sie komplette Projekte in Form eines Containers auf andere Rechner übertragen "
             "oder an andere Personen weitergeben.\n"),
            nullptr, nullptr } },
    { &U::tb_file_collection_open, HelpKind::Rich,
        { TR("Hier öffnen Sie ein Fenster mit einer Übersicht der mitgelieferten, vorgefertigten Touren."), nullptr,
            nullptr } },
    { &U::tb_file_product_switch, HelpKind::Rich,
        { TR("Hier öffnen Sie eine Liste mit allen Ihren Kartello Produkten. Sie können so schnell zwischen Ihren "
             "Produkten wechseln."),
            nullptr, nullptr } },
    { &U::tb_file_product_DVD, HelpKind::Plain,
        { TR("Mit dieser Funktion weisen Sie die Anwendung auf neue Daten hin, die sich momentan im DVD-Laufwerk "
             "befinden.\n"),
            nullptr, nullptr } },
    { &U::tb_file_software_options, HelpKind::Rich,
        { TR("Über diese Funktion öffnen Sie das Fenster für die Einstellungen der Software."), nullptr, nullptr } },
    { &U::tb_file_software_exit, HelpKind::Rich, { TR("Hiermit beenden Sie die Software."), nullptr, nullptr } },
    { &U::tb_look_map_switch, HelpKind::Rich,
        { TR("Mit dieser Funktion wechseln Sie zwischen der flachen 2D-Ansicht von oben und der 3D-Ansicht des "
             "Geländes."),
            nullptr, nullptr } },
    { &U::tb_look_map_select, HelpKind::Rich,
        { TR("Hier öffnen Sie eine Liste mit Kartenmaterialien, die in Ihrem aktuellen Produkt enthalten sind. Sie "
             "können dann eines davon auswählen."),
            nullptr, nullptr } },
    { &U::tb_look_map_fullscreen, HelpKind::Rich,
        { TR("Diese Funktion schaltet in den Vollbildmodus um."), nullptr, nullptr } },
    { &U::tb_look_map_light, HelpKind::Rich,
        { TR("Diese Funktion ermöglicht die Steuerung der Beleuchtung in der 3D-Ansicht."), nullptr, nullptr } },
    { &U::tb_look_content_vector, HelpKind::Plain,
        { TR("Diese Funktion öffnet den Reiter für die Straßen & POI - Anzeige, mit der Sie auswählen können, welche "
             "Zusatzinformationen (wie Straßennamen, Städtenamen, POIs, etc...) Sie angezeigt haben möchten."),
            nullptr, nullptr } },
    { &U::tb_look_content_layer, HelpKind::Plain,
        { TR("Mit dieser Funktion laden Sie georeferenzierte Bilder aus dem Onlineportal Locr in die 2D-Ansicht.\n"),
            nullptr, nullptr } },
    { &U::tb_look_scale_grid, HelpKind::Rich,
        { TR("Diese Funktion schaltet das in der 2D-Karte sichtbare Koordinatengitter an bzw. ab."), nullptr,
            nullptr } },
    { &U::tb_look_scale_scalebar, HelpKind::Rich,
        { TR("Diese Funktion schaltet in der 2D-Karte den Maßstabsbalken an bzw. ab."), nullptr, nullptr } },
    { &U::tb_look_tour_profile, HelpKind::Plain,
        { TR("Diese Funktion öffnet das Höhenprofil-Fenster."), nullptr, nullptr } },
    { &U::tb_look_tour_flight, HelpKind::Rich,
        { TR("Diese Funktion öffnet ein Fenster, über welches Sie einen automatischen Abflug der aktuell ausgewählten "
             "Linie starten und steuern können."),
            nullptr, nullptr } },
    { &U::tb_look_tour_dia, HelpKind::Plain,
        { TR("Mit dieser Funktion können Sie eine Diashow starten, sofern Sie auf der 2D-Ansicht georeferenzierte "
             "Bilder geladen haben.\n"),
            nullptr, nullptr } },
    { &U::tb_look_print_this, HelpKind::Rich,
        { TR("Mit dieser Funktion fertigen Sie einen Ausdruck der aktuellen Ansicht an."), nullptr, nullptr } },
    { &U::tb_look_print_line, HelpKind::Plain,
        { TR("Diese Funktion fertigt eine Serie von Kartenausdrucken entlang der aktuell ausgewählten Linie an."),
            nullptr, nullptr } },
    { &U::tb_look_print_poster, HelpKind::Plain,
        { TR("Diese Funktionen fertigt einen größeren Ausdruck des gewählten Bereiches in Form einer Reihe von "
             "Einzelausdrucken an, die im Anschluß dann manuell zusammengefügt werden können."),
            nullptr, nullptr } },
    { &U::tb_look_export_screenshot, HelpKind::Rich,
        { TR("Diese Funktion speichert die aktuelle Ansicht als Bild auf Ihre Festplatte."), nullptr, nullptr } },
    { &U::tb_look_export_copy, HelpKind::Rich,
        { TR("Mit dieser Funktion wird die aktuell sichtbare Ansicht in die Windows-Zwischenablage kopiert."), nullptr,
            nullptr } },
    { &U::tb_orient_move2d_zoomin, HelpKind::Rich,
        { TR("Wenn diese Funktion aktiviert ist, können Sie mit gedrückter linker Maustaste einen Rahmen"),
            TR("aufziehen, welcher auf volle Größe vergrößert werden soll. Wenn Sie nur eine Position anklicken, "
               "vergrößert das Programm das Gebiet um die angeklickte Stelle herum."),
            nullptr } },
    { &U::tb_orient_move2d_zoomout, HelpKind::Rich,
        { TR("Wenn diese Funktion aktiviert ist, können Sie mit gedrückter linker Maustaste einen Rahmen aufziehen, "
             "auf welchen die bisherige Ansicht verkleinert werden soll. Wenn Sie nur eine Position anklicken, "
             "verkleinert das Programm das aktuell sichtbare Gebiet um eine Stufe."),
            nullptr, nullptr } },
    { &U::tb_orient_move2d_pan, HelpKind::Rich,
        { TR("Wenn diese Funktion aktiv ist, können Sie die 2D-Ansicht mit gedrückter linker Maustaste verschieben."),
            nullptr, nullptr } },
    { &U::tb_orient_move2d_zoomselected, HelpKind::Rich,
        { TR("Diese Funktion vergrößert die 2D-Ansicht so, dass alle selektierten Objekte zu sehen sind."), nullptr,
            nullptr } },
    { &U::tb_orient_measure_length, HelpKind::Rich,
        { TR("Wenn diese Funktion aktiviert wird, können Sie mit gedrückter Maustaste die Luftlinienverbindung "
             "zwischen zwei Punkten vermessen."),
            nullptr, nullptr } },
    { &U::tb_orient_measure_area, HelpKind::Rich,
        { TR("Wenn diese  Funktion aktiviert ist, können Sie eine Fläche vermessen. Der Flächeninhalt wird  in der "
             "Statusleiste am unteren Rand des Fensters laufend angezeigt."),
            nullptr, nullptr } },
    { &U::tb_orient_cam3d_birdview, HelpKind::Rich,
        { TR("Diese Funktion lässt den Betrachter der 3D-Ansicht diese aus der Vogelperspektive betrachten, also von "
             "oben in der Draufsicht auf die Landschaft."),
            nullptr, nullptr } },
    { &U::tb_orient_cam3d_straight, HelpKind::Rich,
        { TR("Diese Funktion richtet den Blick ganz gerade in Richtung Horizont aus."), nullptr, nullptr } },
    { &U::tb_orient_cam3d_left, HelpKind::Rich,
        { TR("Diese Funktion dreht den Betrachter in der 3D-Ansicht um 90° nach links."), nullptr, nullptr } },
    { &U::tb_orient_cam3d_right, HelpKind::Rich,
        { TR("Diese Funktion dreht den Betrachter in der 3D-Ansicht um 90° nach rechts."), nullptr, nullptr } },
    { &U::tb_orient_place_search, HelpKind::Rich,
        { TR("Mit dieser  Funktion wird das Werkzeug Suchen am rechten Rand geöffnet, sodass Sie einen  Ort, eine "
             "Adresse, oder eine Koordinate per Tastatureingabe suchen können."),
            nullptr, nullptr } },
    { &U::tb_orient_place_home, HelpKind::Rich,
        { TR("Diese Funktion stellt in der aktuellen Ansicht die Startposition wieder her."), nullptr, nullptr } },
    { &U::tb_orient_place_bookmarks, HelpKind::Plain,
        { TR("Hier haben Sie Zugriff auf die Favoritenliste. Sie können sowohl Ansichten zu Ihren Favoriten "
             "hinzufügen, als auch gespeicherte Favoriten in die Hauptansicht laden.\n"),
            nullptr, nullptr } },
    { &U::tb_orient_place_3Dto2D, HelpKind::Plain,
        { TR("Mit dieser Funktion übernehmen Sie für die aktuelle Anzeige die Position aus der gerade nicht "
             "angezeigten Ansicht (2D/3D)."),
            nullptr, nullptr } },
    { &U::tb_create_object_routing, HelpKind::Plain,
        { TR("Diese Funktion erzeugt ein Routing-Objekt. Im Seitenfenster am rechten Rand können Sie dann Startpunkt, "
             "Zielpunkt und Zwischenziele der gewünschten Strecke des Routings festlegen."),
            nullptr, nullptr } },
    { &U::tb_create_object_line, HelpKind::Plain,
        { TR("Diese Funktion erzeugt ein Linien-Objekt und wechselt gleich in die Registerkarte Linie/Fläche, wo Sie "
             "die Linie bearbeiten können. Die Funktion zum Anhängen von neuen Punkten an die Linie wird automatisch "
             "aktiviert."),
            nullptr, nullptr } },
    { &U::tb_create_object_polygon, HelpKind::Plain,
        { TR("Diese Funktion erzeugt ein Flächen-Objekt und wechselt gleich in die Registerkarte Linie/Fläche, welche "
             "Ihnen die Bearbeitung der Fläche ermöglicht. Die Funktion zum Einfügen neuer Randpunkte der Fläche wird "
             "aktiviert."),
            nullptr, nullptr } },
    { &U::tb_create_object_textpoi, HelpKind::Plain,
        { TR("Diese Funktion ermöglicht Ihnen das Erstellen von Textpunkten. Solange diese aktiv ist, erzeugt jeder "
             "Klick in die Karte einen Textpunkt an der angeklickten Position."),
            nullptr, nullptr } },
    { &U::tb_create_object_picpoi, HelpKind::Plain,
        { TR("Diese Funktion ermöglicht Ihnen das Erstellen von Bildpunkten. Solange diese aktiv ist, erzeugt jeder "
             "Klick in die Karte einen Bildpunkt an der angeklickten Position."),
            nullptr, nullptr } },
    { &U::tb_create_object_marker, HelpKind::Rich,
        { TR("Diese Funktion ermöglicht Ihnen das Erstellen von Markierungen. Solange diese aktiv ist, erzeugt jeder "
             "Klick in die Karte eine neue Markierung an der angeklickten Position."),
            nullptr, nullptr } },
    { &U::tb_create_object_annotation, HelpKind::Plain,
        { TR("Diese Funktion ermöglicht Ihnen das Erstellen von Beschriftungen. Solange diese aktiv ist, erzeugt jeder "
             "Klick in die Karte eine Beschriftung an der angeklickten Position."),
            nullptr, nullptr } },
    { &U::tb_create_edit_undo, HelpKind::Plain,
        { TR("Mit dieser Funktion machen Sie die letzten Bearbeitungen schrittweise rückgängig.\n"), nullptr,
            nullptr } },
    { &U::tb_create_edit_delete, HelpKind::Plain,
        { TR("Mit dieser Funktion löschen Sie das markierte Objekt.\n"), nullptr, nullptr } },
    { &U::tb_create_edit_duplicate, HelpKind::Plain,
        { TR("Mit dieser Funktion duplizieren Sie das markierte Objekt.\n"), nullptr, nullptr } },
    { &U::tb_create_edit_convert, HelpKind::Rich,
        { TR("Hier öffnen Sie einen Dialog zum Umwandeln eines Objektes in einen verwandten Objekttyp."), nullptr,
            nullptr } },
    { &U::tb_create_edit_zoom, HelpKind::Rich,
        { TR("Diese Funktion vergrößert die 2D-Ansicht so, dass alle selektierten Objekte zu sehen sind. In der "
             "3D-Ansicht wird die Ansicht zum ersten markierten Objekt verschoben."),
            nullptr, nullptr } },
    { &U::tb_create_special_circle, HelpKind::Rich,
        { TR("Mit dieser Funktion können Sie eine Kreisfläche um einen ausgewählten Punkt in bestimmtem Radius "
             "erzeugen lassen."),
            nullptr, nullptr } },
    { &U::tb_create_special_poi, HelpKind::Rich,
        { TR("Mit dieser Funktion können Sie von einem selektierten Punkt aus einen neuen Punkt anpeilen und erzeugen "
             "lassen, indem Sie eine Entfernung und Richtung angeben."),
            nullptr, nullptr } },
    { &U::tb_line_points_start, HelpKind::Rich,
        { TR("Mit dieser Funktion können Sie am Anfang der Linie Punkte anfügen."), nullptr, nullptr } },
    { &U::tb_line_points_before, HelpKind::Plain,
        { TR("Mit dieser Funktion können Sie Punkte vor dem markierten Linienpunkt einfügen.\n"), nullptr, nullptr } },
    { &U::tb_line_points_after, HelpKind::Plain,
        { TR("Mit dieser Funktion können Sie Punkte nach dem markierten Linienpunkt einfügen.\n"), nullptr, nullptr } },
    { &U::tb_line_points_end, HelpKind::Rich,
        { TR("Mit dieser Funktion können Sie am Ende der Linie Punkte anfügen."), nullptr, nullptr } },
    { &U::tb_line_points_delete, HelpKind::Rich,
        { TR("Mit dieser Funktion können Sie die markierten Punkte löschen."), nullptr, nullptr } },
    { &U::tb_line_attributes_tunnel, HelpKind::Plain,
        { TR("Diese Funktion markiert einen ausgewählten Linienabschnitt so, dass im Höhenprofil zwischen Anfang und "
             "Ende eine direkte Verbindung ohne Höhenunterschiede angenommen wird, also etwa eine Brücke oder ein "
             "Tunnel."),
            nullptr, nullptr } },
    { &U::tb_line_attributes_deltunnel, HelpKind::Plain,
        { TR("Diese Funktion löscht eine am aktuellen Punkt vorhandene Brückenmarkierung, sodass im Höhenprofil auch "
             "für diesen Bereich wieder alle Höheninformationen genutzt werden."),
            nullptr, nullptr } },
    { &U::tb_line_attributes_addPOI, HelpKind::Rich,
        { TR("Mit dieser Funktion können Sie schnell einen neuen Textpunkt an einen gewählten Linienpunkt anknüpfen."),
            nullptr, nullptr } },
    { &U::tb_line_edit_reverse, HelpKind::Plain,
        { TR("Mit dieser Funktion können Sie die Richtung der Linie umdrehen.\n"), nullptr, nullptr } },
    { &U::tb_line_edit_split, HelpKind::Plain,
        { TR("Mit dieser Funktion können Sie die Linie am markierten Punkt aufspalten.\n"), nullptr, nullptr } },
    { &U::tb_line_edit_reduce, HelpKind::Rich,
        { TR("Mit dieser Funktion können Sie die Menge der Punkte innerhalb eines Linienobjekts reduzieren lassen."),
            nullptr, nullptr } },
    { &U::tb_line_edit_filter, HelpKind::Plain,
        { TR("Diese Funktion bietet Filtermöglichkeiten um einzelne, falsch aufgezeichnete Linienpunkte zu entfernen, "
             "oder vorhandene Ecken in der Linie abrunden zu lassen."),
            nullptr, nullptr } },
    { &U::tb_line_edit_delheights, HelpKind::Rich,
        { TR("Mit dieser Funktion können Sie die in der Linie gespeicherten internen Höheninformationen (etwa aus "
             "einer GPS-Aufzeichnung) entfernen. Im Höhenprofil werden dann wieder die Daten aus dem Höhenmodell der "
             "Software verwendet."),
            nullptr, nullptr } },
    { &U::tb_line_edit_raster, HelpKind::Rich,
        { TR("Mit dieser Funktion können Sie die Linienpunkte einer Linie verdichten und intern mit Höheninformationen "
             "versehen. Damit wird eine Höhenprofildarstellung der Linie auch in externen Programmen ohne eigenem "
             "Höhenmodell möglich."),
            nullptr, nullptr } },
    { &U::tb_line_analyse_edit, HelpKind::Rich,
        { TR("Bei dieser Funktion öffnet sich ein Fenster mit den genauen Koordinaten / Daten jeden Punktes der "
             "markierten Linie. Sie können diese dort auch verändern."),
            nullptr, nullptr } },
    { &U::tb_line_analyse_profile, HelpKind::Rich,
        { TR("Diese Funktion öffnet das Höhenprofil-Fenster."), nullptr, nullptr } },
    { &U::tb_transfer_mobile_devices, HelpKind::Plain,
        { TR("Hier öffnen Sie das Fenster Mobile Geräte & GPS, um den Datenaustausch einzuleiten.\n"), nullptr,
            nullptr } },
    { &U::tb_transfer_files_export, HelpKind::Plain,
        { TR("Mit dieser Funktion können Sie die aktuell ausgewählten Objekte in einem Fremdformat abspeichern."),
            nullptr, nullptr } },
    { &U::tb_transfer_files_import, HelpKind::Plain,
        { TR("Mit dieser Funktion können Sie Dateien in einigen Fremdformaten in die Software importieren."), nullptr,
            nullptr } },
    { &U::tb_transfer_files_geopic, HelpKind::Plain,
        { TR("Mit dieser Funktion können Sie georeferenzierte Bilder in Ihre Ansicht laden.\n"), nullptr, nullptr } },
    { &U::tb_transfer_import_georef, HelpKind::Rich,
        { TR("Mit dieser Funktion können Sie zu einer gewählte Linie Bilder über den Aufnahmezeitpunkt zuordnen und "
             "georeferenzieren lassen."),
            nullptr, nullptr } },
    { &U::tb_transfer_online_locr, HelpKind::Rich,
        { TR("Mit dieser Funktion können Sie ausgewählte Bildpunkte auf das Locr Portal hochladen (benötigt "
             "Internetverbindung und Benutzeraccount)."),
            nullptr, nullptr } },
    { &U::tb_transfer_torvik_rideatlas, HelpKind::Rich,
        { TR("Über diesen Knopf wechseln Sie zu TORVIK RIDE ATLAS."), nullptr, nullptr } },
    { &U::tb_help_software_content, HelpKind::Rich,
        { TR("Hiermit öffnen Sie die Hilfe zu den Funktionen der Software. Wenn Sie irgendwelche Fragen  zur Bedienung "
             "der Software haben oder nicht wissen, wie Sie eine bestimmte Aktion durchführen könnten, finden Sie hier "
             "die Antwort."),
            nullptr, nullptr } },
    { &U::tb_help_software_assist, HelpKind::Rich,
        { TR("Diese Funktion öffnet den Tutorial-Assistenten, der Sie Schritt für Schritt durch die wichtigsten "
             "Funktionen der Software führt."),
            nullptr, nullptr } },
    { &U::tb_help_map_legend, HelpKind::Rich,
        { TR("Hier öffnen Sie die Kartenlegende. Diese beinhaltet die Erklärungen zu den wichtigsten Symbolen in der "
             "zugrundeliegenden Karte."),
            nullptr, nullptr } },
    { &U::tb_help_product_info, HelpKind::Rich,
        { TR("Hier erhalten Sie weitere Informationen zum Produkt, etwa zu den Urheberrechten an den verwendeten "
             "Daten, Kontaktadressen oder auch Informationen zur technischen Unterstützung bei Problemen "
             "(\"Support\")."),
            nullptr, nullptr } },
    { &U::tb_help_product_tool, HelpKind::Rich,
        { TR("Diese Funktion öffnet das Support und Update - Tool, welches überprüft, ob ein Update für die Software "
             "zur Verfügung steht. Wenn ja, wird es Ihnen zum Download angeboten. Außerdem bietet es Ihnen direkten "
             "Zugang zum Onlinesupport."),
            nullptr, nullptr } },
    { &U::tb_help_product_about, HelpKind::Rich,
        { TR("Hier erhalten Sie genaue Informationen zur "), TR("Softwareversion und den Urheberrechten "),
            TR("der verwendeten Daten und der Software.") } },
    { &U::tb_help_online_tours, HelpKind::Rich,
        { TR("Hiermit öffnen Sie in Ihrem Internetbrowser das Cyvent-Tourenportal."), nullptr, nullptr } },
    { &U::tb_help_online_download, HelpKind::Rich,
        { TR("Dies öffnet den Standardbrowser Ihres Systems und zeigt, falls Ihr PC mit dem Internet verbunden ist, "
             "die Downloadseite von Kartello an."),
            nullptr, nullptr } },
    { &U::tb_help_online_supportdb, HelpKind::Rich,
        { TR("Hiermit öffnen Sie die Service-Seite von Kartello mit den FAQs (Antworten auf häufig gestellte Fragen)."),
            nullptr, nullptr } },
};
// The count has to be taken here, where the array's size is known: the header declares only
// toolTips[] without a bound, so sizeof would not compile for code that sees just the declaration.
// Dividing the size of the array by the size of one row gives the number of rows, so an added or
// removed row is counted without further edits. Both constants are visible to other sources
// because the included header declares them extern first; a const at namespace scope would
// otherwise be local to this source.
const std::size_t toolTipCount = sizeof(toolTips) / sizeof(toolTips[0]);

namespace {

// The rich-text document of the form editor: one paragraph per text, without margins, in 8 pt.
QString richToolTip(const ToolTipRow& row)
{
    // The result is assembled as head, paragraphs and closing tags, and the head is the same for
    // each button. Its pre-wrap rule keeps runs of spaces and line breaks in the paragraphs as
    // they are written, where HTML would normally fold them into one space. The font size of
    // 8.25pt on the body is only the base: the span around each paragraph sets 8pt, and that inner
    // value applies to the text. The head ends with "\n", which the chop after the loop relies on
    // when a row has no paragraph at all.
    QString html = QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
        "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
        "p, li { white-space: pre-wrap; }\n"
        "</style></head><body style=\" font-family:'MS Shell Dlg 2'; font-size:8.25pt; font-weight:400; "
        "font-style:normal;\">\n");
    // The loop runs over the fixed array of three slots, so it adds at most three paragraphs. The
    // row of tb_help_product_about fills all three and the loop ends at the array's bound; the row
    // of tb_orient_move2d_zoomin has two texts and stops at its third slot; a row with a single
    // text stops at the second. Each slot is looked up as a key of its own, so a sentence spread
    // over two slots is translated in two separate pieces and shown as two paragraphs.
    for (const char* paragraph : row.paragraphs) {
        // The first null ends the list, it is not merely skipped: with the slots { text, nullptr,
        // text } the third text would never appear. Slots must therefore be filled from the front
        // without gaps. Without this test an unused slot would still add a paragraph, an empty
        // one, and a row with one text would gain two blank lines below it.
        if (!paragraph)
            break;
        // Translation comes first and escaping second, and the order matters: the key is the raw
        // German text, so an escaped string would no longer match its entry. In the row of
        // tb_help_product_info the text contains ("Support"); it is looked up with plain quotes,
        // and only the result is turned into (&quot;Support&quot;) before it enters the document.
        // Escaping the result also means that a translation cannot bring its own markup: a <b> in
        // it would be displayed as characters. The zero margins make consecutive paragraphs follow
        // each other like lines, with no gap between them.
        html += QStringLiteral("<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
                               "-qt-block-indent:0; text-indent:0px;\"><span style=\" font-size:8pt;\">")
            + QCoreApplication::translate("GUI_Orbel", paragraph).toHtmlEscaped() + QStringLiteral("</span></p>\n");
    }
    // This drops the newline after the last paragraph, so that the closing tags follow directly on
    // its </p>. Paragraphs before it keep theirs: with two texts the document holds
    // "...</p>\n...</p>" before the closing tags are added. The length of 1 matches the single
    // "\n" with which both the head and each paragraph end, so the two string endings and this
    // number have to be changed together. With no paragraph added, the head's own newline is the
    // one removed.
    html.chop(1);
    // This closes the body and html elements opened in the head. It must come after the chop,
    // which would otherwise cut the final ">" instead of the newline.
    html += QStringLiteral("</body></html>");
    return html;
}

} // namespace

} // namespace orbelform

// Walks the table and gives each listed button its help text in the language that is current at
// the time of the call. The buttons must already exist, because the pointers are used without a
// null check; the form therefore has to create them first. Calling it again is fine and is how a
// change of language takes effect: the stored texts are the untranslated keys, so each pass starts
// from them and not from an earlier translation. Buttons without a row keep whatever tool tip they
// have.
void Ui_GUI_Orbel::retranslateToolTips()
{
    using namespace orbelform;
    // The using directive above makes the table and its count visible, and richToolTip as well,
    // although that sits in an unnamed namespace inside orbelform. The function itself is defined
    // outside the namespace, because Ui_GUI_Orbel is a global class and its members can't be
    // defined from within orbelform. Both the index and toolTipCount are std::size_t, so the
    // comparison mixes no signed and unsigned values.
    for (std::size_t i = 0; i < toolTipCount; ++i) {
        // The row is bound by reference and only read. Its strings are literals and live as long
        // as the program, so nothing has to be kept alive or released for the tool tips.
        const ToolTipRow& row = toolTips[i];
        // The table stores which field to use, not a button, so it can be constant and serve any
        // instance of the form; the actual pointer is read from this object on each pass. The dot
        // binds tighter than ->*, so row.member is taken first and then applied to this. For the
        // first row the expression is the same as this->tb_file_project_open.
        KtButton* button = this->*row.member;
        // Only Rich rows go through richToolTip and become an HTML document with escaped text. Any
        // other kind takes the else branch, which passes the translated first text on as it is: no
        // escaping, no font size, and a trailing newline stays in place. The row of
        // tb_file_project_save, for example, delivers its sentence with the "\n" at its end.
        // Further texts in a Plain row would be ignored, so changing a row with several texts from
        // Rich to Plain would lose all but the first.
        if (row.kind == HelpKind::Rich)
            button->setToolTip(richToolTip(row));
        else
            button->setToolTip(QCoreApplication::translate("GUI_Orbel", row.paragraphs[0]));
    }
}

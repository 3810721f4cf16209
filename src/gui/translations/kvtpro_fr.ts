<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_CA">
<context>
    <name></name>
    <message id="kvt-100">
        <source>The workbench could not start its document services.</source>
        <translation>L'atelier n'a pas pu démarrer ses services de documents.</translation>
    </message>
    <message id="kvt-114">
        <source>Sections of this project were changed and are not saved yet.
Abort keeps the project open, Retry asks again whether to save, Ignore closes the project and discards the changes.</source>
        <translation>Des sections de ce projet ont été modifiées et ne sont pas encore enregistrées.
Abandonner garde le projet ouvert, Réessayer redemande s'il faut enregistrer, Ignorer ferme le projet et abandonne les modifications.</translation>
    </message>
    <message id="kvt-144">
        <source>Too many files were selected at once. Select fewer files and try again.</source>
        <translation>Trop de fichiers ont été sélectionnés à la fois. Sélectionnez moins de fichiers et recommencez.</translation>
    </message>
    <message id="kvt-155">
        <source>Specification workbench</source>
        <translation>Atelier de devis descriptifs</translation>
    </message>
    <message id="kvt-200">
        <source>Save changes to %1?</source>
        <translation>Enregistrer les modifications de %1 ?</translation>
    </message>
    <message id="kvt-201">
        <source>Reset every setting of the workbench to its default value?
Folders, options and the window placement are reset; projects are not touched.</source>
        <translation>Rétablir la valeur par défaut de tous les réglages de l'atelier ?
Les dossiers, les options et la position de la fenêtre sont rétablis ; les projets ne sont pas touchés.</translation>
    </message>
    <message id="kvt-202">
        <source>Open Project</source>
        <translation>Ouvrir un projet</translation>
    </message>
    <message id="kvt-203">
        <source>Save Project As</source>
        <translation>Enregistrer le projet sous</translation>
    </message>
    <message id="kvt-204">
        <source>Import Older Project</source>
        <translation>Importer un ancien projet</translation>
    </message>
    <message id="kvt-205">
        <source>Open Master or Section File</source>
        <translation>Ouvrir un fichier maître ou de section</translation>
    </message>
    <message id="kvt-206">
        <source>Project Files (*.spp)|*.spp|All Files (*.*)|*.*||</source>
        <translation>Fichiers de projet (*.spp)|*.spp|Tous les fichiers (*.*)|*.*||</translation>
    </message>
    <message id="kvt-207">
        <source>Older Project Files (*.prj)|*.prj|All Files (*.*)|*.*||</source>
        <translation>Anciens fichiers de projet (*.prj)|*.prj|Tous les fichiers (*.*)|*.*||</translation>
    </message>
    <message id="kvt-208">
        <source>Master/Section Files (*.mas, *.doc, *.kvt, *.zir)|*.mas;*.doc;*.kvt;*.zir|All Files (*.*)|*.*||</source>
        <translation>Fichiers maîtres/de section (*.mas, *.doc, *.kvt, *.zir)|*.mas;*.doc;*.kvt;*.zir|Tous les fichiers (*.*)|*.*||</translation>
    </message>
    <message id="kvt-210">
        <source>File: %1</source>
        <translation>Fichier : %1</translation>
    </message>
    <message id="kvt-211">
        <source>The file or its drive is read-only: the project opens, but it cannot be saved in place.</source>
        <translation>Le fichier ou son lecteur est en lecture seule : le projet s'ouvre, mais il ne peut pas être enregistré sur place.</translation>
    </message>
    <message id="kvt-212">
        <source>The file does not exist.</source>
        <translation>Le fichier n'existe pas.</translation>
    </message>
    <message id="kvt-213">
        <source>The file is not a project file, or it is damaged.</source>
        <translation>Le fichier n'est pas un fichier de projet, ou il est endommagé.</translation>
    </message>
    <message id="kvt-214">
        <source>The file cannot be opened or created (check the folder and its permissions).</source>
        <translation>Le fichier ne peut pas être ouvert ni créé (vérifiez le dossier et ses droits d'accès).</translation>
    </message>
    <message id="kvt-215">
        <source>The file could not be read completely.</source>
        <translation>Le fichier n'a pas pu être lu en entier.</translation>
    </message>
    <message id="kvt-216">
        <source>The file could not be written (the disk may be full or read-only).</source>
        <translation>Le fichier n'a pas pu être écrit (le disque est peut-être plein ou en lecture seule).</translation>
    </message>
    <message id="kvt-217">
        <source>The project store reported a failure.</source>
        <translation>Le magasin de projets a signalé un échec.</translation>
    </message>
    <message id="kvt-218">
        <source>This is a folder, not a project file.</source>
        <translation>C'est un dossier, pas un fichier de projet.</translation>
    </message>
    <message id="kvt-220">
        <source>This command is not available in this version yet.</source>
        <translation>Cette commande n'est pas encore disponible dans cette version.</translation>
    </message>
    <message id="kvt-221">
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message id="kvt-222">
        <source>Unknown command-line option %1 was ignored.</source>
        <translation>L'option de ligne de commande inconnue %1 a été ignorée.</translation>
    </message>
    <message id="kvt-223">
        <source>The settings file %1 could not be read; the default settings are used.</source>
        <translation>Le fichier de réglages %1 n'a pas pu être lu ; les réglages par défaut sont utilisés.</translation>
    </message>
    <message id="kvt-224">
        <source>The settings could not be saved to %1: %2</source>
        <translation>Les réglages n'ont pas pu être enregistrés dans %1 : %2</translation>
    </message>
    <message id="kvt-225">
        <source>No program could be started to open %1.</source>
        <translation>Aucun programme n'a pu être lancé pour ouvrir %1.</translation>
    </message>
    <message id="kvt-226">
        <source>%1 no longer exists; it was taken off the recent-file list.</source>
        <translation>%1 n'existe plus ; il a été retiré de la liste des fichiers récents.</translation>
    </message>
    <message id="kvt-230">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="kvt-231">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="kvt-232">
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message id="kvt-233">
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
    <message id="kvt-234">
        <source>&amp;Abort</source>
        <translation>A&amp;bandonner</translation>
    </message>
    <message id="kvt-235">
        <source>&amp;Retry</source>
        <translation>&amp;Réessayer</translation>
    </message>
    <message id="kvt-236">
        <source>&amp;Ignore</source>
        <translation>&amp;Ignorer</translation>
    </message>
    <message id="kvt-250">
        <source>User Guide</source>
        <translation>Guide de l'utilisateur</translation>
    </message>
    <message id="kvt-252">
        <source>Read-only</source>
        <translation>Lecture seule</translation>
    </message>
    <message id="kvt-253">
        <source>Locked</source>
        <translation>Verrouillé</translation>
    </message>
    <message id="kvt-254">
        <source>English</source>
        <translation>Anglais</translation>
    </message>
    <message id="kvt-255">
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message id="kvt-256">
        <source>%1 sections</source>
        <translation>%1 sections</translation>
    </message>
    <message id="kvt-260">
        <source>Number</source>
        <translation>Numéro</translation>
    </message>
    <message id="kvt-261">
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message id="kvt-263">
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message id="kvt-264">
        <source>Project file: %1</source>
        <translation>Fichier de projet : %1</translation>
    </message>
    <message id="kvt-265">
        <source>No printer</source>
        <translation>Aucune imprimante</translation>
    </message>
    <message id="kvt-266">
        <source>Opened %1 from another start of the workbench.</source>
        <translation>%1 ouvert depuis un autre lancement de l'atelier.</translation>
    </message>
    <message id="kvt-267">
        <source>%1 is not a file and was not opened.</source>
        <translation>%1 n'est pas un fichier et n'a pas été ouvert.</translation>
    </message>
    <message id="kvt-268">
        <source>Opened %1</source>
        <translation>%1 ouvert</translation>
    </message>
    <message id="kvt-269">
        <source>Saved %1</source>
        <translation>%1 enregistré</translation>
    </message>
    <message id="kvt-300">
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message id="kvt-301">
        <source>&amp;Project</source>
        <translation>&amp;Projet</translation>
    </message>
    <message id="kvt-302">
        <source>&amp;Tools</source>
        <translation>&amp;Outils</translation>
    </message>
    <message id="kvt-303">
        <source>&amp;Window</source>
        <translation>Fe&amp;nêtre</translation>
    </message>
    <message id="kvt-304">
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message id="kvt-305">
        <source>Main Toolbar</source>
        <translation>Barre d'outils principale</translation>
    </message>
    <message id="kvt-310">
        <source>Version %1

A workbench for construction specifiers: projects of specification sections with the history of every section, headers kept in line, exports for the word processor and comparisons with the master.</source>
        <translation>Version %1

Un atelier pour les rédacteurs de devis descriptifs : des projets de sections de devis avec l'historique de chaque section, des en-têtes tenus à jour, des exportations pour le traitement de texte et des comparaisons avec le maître.</translation>
    </message>
    <message id="kvt-1001">
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message id="kvt-1002">
        <source>Page Format</source>
        <translation>Mise en page</translation>
    </message>
    <message id="kvt-1003">
        <source>Paragraph Format</source>
        <translation>Format des paragraphes</translation>
    </message>
    <message id="kvt-1004">
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message id="kvt-1005">
        <source>Header</source>
        <translation>En-tête</translation>
    </message>
    <message id="kvt-1006">
        <source>List of Contents</source>
        <translation>Table des matières</translation>
    </message>
    <message id="kvt-1010">
        <source>&amp;Language:</source>
        <translation>&amp;Langue :</translation>
    </message>
    <message id="kvt-1011">
        <source>English</source>
        <translation>Anglais</translation>
    </message>
    <message id="kvt-1012">
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message id="kvt-1013">
        <source>Project &amp;name:</source>
        <translation>&amp;Nom du projet :</translation>
    </message>
    <message id="kvt-1014">
        <source>&amp;Reset the Sections&apos; Own Formats...</source>
        <translation>&amp;Rétablir le format du projet dans les sections...</translation>
    </message>
    <message id="kvt-1015">
        <source>The sections&apos; own formats will be reset when you press OK.</source>
        <translation>Le format du projet sera rétabli dans les sections quand vous appuierez sur OK.</translation>
    </message>
    <message id="kvt-1016">
        <source>&amp;Line length (inches):</source>
        <translation>Longueur de &amp;ligne (pouces) :</translation>
    </message>
    <message id="kvt-1017">
        <source>Le&amp;ft margin (inches):</source>
        <translation>Marge &amp;gauche (pouces) :</translation>
    </message>
    <message id="kvt-1018">
        <source>&amp;Right margin (inches):</source>
        <translation>Marge &amp;droite (pouces) :</translation>
    </message>
    <message id="kvt-1019">
        <source>&amp;Top margin (inches):</source>
        <translation>Marge du &amp;haut (pouces) :</translation>
    </message>
    <message id="kvt-1020">
        <source>&amp;Bottom margin (inches):</source>
        <translation>Marge du &amp;bas (pouces) :</translation>
    </message>
    <message id="kvt-1021">
        <source>&amp;English-language format</source>
        <translation>Format de langue &amp;anglaise</translation>
    </message>
    <message id="kvt-1022">
        <source>Page format &amp;option</source>
        <translation>&amp;Option de mise en page</translation>
    </message>
    <message id="kvt-1023">
        <source>Format value</source>
        <translation>Valeur de format</translation>
    </message>
    <message id="kvt-1024">
        <source>Tab &amp;column</source>
        <translation>&amp;Colonne de tabulation</translation>
    </message>
    <message id="kvt-1025">
        <source>Kind (&amp;high)</source>
        <translation>Genre (&amp;haut)</translation>
    </message>
    <message id="kvt-1026">
        <source>Kind (&amp;low)</source>
        <translation>Genre (&amp;bas)</translation>
    </message>
    <message id="kvt-1027">
        <source>La&amp;yout option</source>
        <translation>Option de &amp;disposition</translation>
    </message>
    <message id="kvt-1028">
        <source>Font &amp;name:</source>
        <translation>&amp;Nom de la police :</translation>
    </message>
    <message id="kvt-1029">
        <source>Character &amp;size (points):</source>
        <translation>&amp;Taille des caractères (points) :</translation>
    </message>
    <message id="kvt-1030">
        <source>&amp;Choose Font...</source>
        <translation>&amp;Choisir la police...</translation>
    </message>
    <message id="kvt-1031">
        <source>Header layout kind</source>
        <translation>Genre de disposition de l&apos;en-tête</translation>
    </message>
    <message id="kvt-1032">
        <source>&amp;Column style (kind 1)</source>
        <translation>Style en &amp;colonnes (genre 1)</translation>
    </message>
    <message id="kvt-1033">
        <source>&amp;Row style (kind 2)</source>
        <translation>Style en &amp;rangées (genre 2)</translation>
    </message>
    <message id="kvt-1034">
        <source>R&amp;eset Layout...</source>
        <translation>Ré&amp;tablir la disposition...</translation>
    </message>
    <message id="kvt-1035">
        <source>The layout of this kind will be reset to its default when you press OK.</source>
        <translation>La disposition de ce genre sera rétablie par défaut quand vous appuierez sur OK.</translation>
    </message>
    <message id="kvt-1036">
        <source>&amp;Division titles</source>
        <translation>Titres de &amp;division</translation>
    </message>
    <message id="kvt-1037">
        <source>&quot;Division&quot; &amp;prefix</source>
        <translation>&amp;Préfixe « Division »</translation>
    </message>
    <message id="kvt-1038">
        <source>&amp;Underline the headings</source>
        <translation>&amp;Souligner les titres</translation>
    </message>
    <message id="kvt-1039">
        <source>Add the &amp;top file</source>
        <translation>Ajouter le fichier du &amp;haut</translation>
    </message>
    <message id="kvt-1040">
        <source>Add the &amp;bottom file</source>
        <translation>Ajouter le fichier du &amp;bas</translation>
    </message>
    <message id="kvt-1041">
        <source>List of Contents &amp;number:</source>
        <translation>&amp;Numéro de la table des matières :</translation>
    </message>
    <message id="kvt-1042">
        <source>Ch&amp;oose Top File...</source>
        <translation>Ch&amp;oisir le fichier du haut...</translation>
    </message>
    <message id="kvt-1043">
        <source>Choose Botto&amp;m File...</source>
        <translation>Choisir le fichier du b&amp;as...</translation>
    </message>
    <message id="kvt-1044">
        <source>Top file:</source>
        <translation>Fichier du haut :</translation>
    </message>
    <message id="kvt-1045">
        <source>Bottom file:</source>
        <translation>Fichier du bas :</translation>
    </message>
    <message id="kvt-1050">
        <source>Choose the Top File of the List of Contents</source>
        <translation>Choisir le fichier du haut de la table des matières</translation>
    </message>
    <message id="kvt-1051">
        <source>Choose the Bottom File of the List of Contents</source>
        <translation>Choisir le fichier du bas de la table des matières</translation>
    </message>
    <message id="kvt-1052">
        <source>Text Files (*.txt)|*.txt|All Files (*)|*||</source>
        <translation>Fichiers texte (*.txt)|*.txt|Tous les fichiers (*)|*||</translation>
    </message>
    <message id="kvt-1053">
        <source>%1 could not be read, so it was not taken.</source>
        <translation>%1 n&apos;a pas pu être lu ; il n&apos;a pas été pris.</translation>
    </message>
    <message id="kvt-1054">
        <source>%1 is larger than %2 bytes, the most a top file of the List of Contents may have. It was not taken: choose a shorter file.</source>
        <translation>%1 dépasse %2 octets, la taille maximale d&apos;un fichier du haut de la table des matières. Il n&apos;a pas été pris : choisissez un fichier plus court.</translation>
    </message>
    <message id="kvt-1055">
        <source>%1 is larger than %2 bytes, the most a bottom file of the List of Contents may have. It was not taken: choose a shorter file.</source>
        <translation>%1 dépasse %2 octets, la taille maximale d&apos;un fichier du bas de la table des matières. Il n&apos;a pas été pris : choisissez un fichier plus court.</translation>
    </message>
    <message id="kvt-1056">
        <source>The value of &quot;%1&quot; is not accepted: type a number from %2.</source>
        <translation>La valeur de « %1 » n&apos;est pas acceptée : tapez un nombre de %2.</translation>
    </message>
    <message id="kvt-1060">
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message id="kvt-1061">
        <source>Project</source>
        <translation>Projet</translation>
    </message>
    <message id="kvt-1062">
        <source>List and Tree</source>
        <translation>Liste et arbre</translation>
    </message>
    <message id="kvt-1063">
        <source>Section Viewer</source>
        <translation>Visionneuse de sections</translation>
    </message>
    <message id="kvt-1064">
        <source>Section Editor</source>
        <translation>Éditeur de sections</translation>
    </message>
    <message id="kvt-1065">
        <source>&amp;Open the last project at start-up</source>
        <translation>&amp;Ouvrir le dernier projet au démarrage</translation>
    </message>
    <message id="kvt-1066">
        <source>Open project windows &amp;maximised</source>
        <translation>Ouvrir les fenêtres de projet en &amp;plein écran</translation>
    </message>
    <message id="kvt-1067">
        <source>Interface &amp;language:</source>
        <translation>&amp;Langue de l&apos;interface :</translation>
    </message>
    <message id="kvt-1068">
        <source>The interface language changes the next time the workbench starts.</source>
        <translation>La langue de l&apos;interface change au prochain démarrage de l&apos;atelier.</translation>
    </message>
    <message id="kvt-1069">
        <source>New project &amp;language:</source>
        <translation>&amp;Langue des nouveaux projets :</translation>
    </message>
    <message id="kvt-1070">
        <source>New project &amp;header layout:</source>
        <translation>Disposition de l&apos;&amp;en-tête des nouveaux projets :</translation>
    </message>
    <message id="kvt-1071">
        <source>Column style</source>
        <translation>Style en colonnes</translation>
    </message>
    <message id="kvt-1072">
        <source>Row style</source>
        <translation>Style en rangées</translation>
    </message>
    <message id="kvt-1073">
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message id="kvt-1074">
        <source>Default &amp;filter of structured masters:</source>
        <translation>&amp;Filtre par défaut des maîtres balisés :</translation>
    </message>
    <message id="kvt-1075">
        <source>&amp;Print all separator pages</source>
        <translation>&amp;Imprimer toutes les pages de séparation</translation>
    </message>
    <message id="kvt-1076">
        <source>Open the header &amp;window with a project</source>
        <translation>Ouvrir la fenêtre d&apos;en-tête a&amp;vec un projet</translation>
    </message>
    <message id="kvt-1077">
        <source>&amp;Status bar describes the header layout of:</source>
        <translation>La barre d&apos;é&amp;tat décrit la disposition d&apos;en-tête :</translation>
    </message>
    <message id="kvt-1078">
        <source>The project (Prj)</source>
        <translation>Du projet (Prj)</translation>
    </message>
    <message id="kvt-1079">
        <source>The selected section (Sec)</source>
        <translation>De la section choisie (Sec)</translation>
    </message>
    <message id="kvt-1080">
        <source>Project &amp;editor:</source>
        <translation>É&amp;diteur du projet :</translation>
    </message>
    <message id="kvt-1081">
        <source>Section editor</source>
        <translation>Éditeur de sections</translation>
    </message>
    <message id="kvt-1082">
        <source>Word processor</source>
        <translation>Traitement de texte</translation>
    </message>
    <message id="kvt-1083">
        <source>Print through the document&apos;s program</source>
        <translation>Imprimer avec le programme du document</translation>
    </message>
    <message id="kvt-1084">
        <source>Show &amp;retired sections</source>
        <translation>Afficher les sections &amp;retirées</translation>
    </message>
    <message id="kvt-1085">
        <source>The list &amp;follows the tree</source>
        <translation>La liste &amp;suit l&apos;arbre</translation>
    </message>
    <message id="kvt-1086">
        <source>The tree follows the &amp;list</source>
        <translation>L&apos;arbre suit la &amp;liste</translation>
    </message>
    <message id="kvt-1087">
        <source>Fill the &amp;division tree</source>
        <translation>Remplir l&apos;arbre des &amp;divisions</translation>
    </message>
    <message id="kvt-1088">
        <source>Show &amp;imported sections</source>
        <translation>Afficher les sections &amp;importées</translation>
    </message>
    <message id="kvt-1089">
        <source>&amp;Protect imported sections from changes</source>
        <translation>&amp;Protéger les sections importées contre les modifications</translation>
    </message>
    <message id="kvt-1090">
        <source>Default view &amp;language:</source>
        <translation>&amp;Langue d&apos;affichage par défaut :</translation>
    </message>
    <message id="kvt-1091">
        <source>Show sections for &amp;translation</source>
        <translation>Afficher les sections pour la &amp;traduction</translation>
    </message>
    <message id="kvt-1092">
        <source>&amp;Fit the text in the window</source>
        <translation>&amp;Ajuster le texte à la fenêtre</translation>
    </message>
    <message id="kvt-1093">
        <source>Open editor windows full si&amp;ze</source>
        <translation>Ouvrir les fenêtres de l&apos;éditeur en &amp;plein écran</translation>
    </message>
    <message id="kvt-1094">
        <source>Show the &amp;icon bar</source>
        <translation>Afficher la barre d&apos;&amp;icônes</translation>
    </message>
    <message id="kvt-1095">
        <source>Print the floating f&amp;ooter</source>
        <translation>Imprimer le pied de page &amp;flottant</translation>
    </message>
    <message id="kvt-1096">
        <source>&amp;Suppress repagination on save</source>
        <translation>&amp;Supprimer la repagination à l&apos;enregistrement</translation>
    </message>
    <message id="kvt-32771">
        <source>&amp;New Project</source>
        <translation>&amp;Nouveau projet</translation>
    </message>
    <message id="kvt-32772">
        <source>&amp;Open Project...</source>
        <translation>&amp;Ouvrir un projet...</translation>
    </message>
    <message id="kvt-32775">
        <source>Add External E&amp;ntry...</source>
        <translation>Ajouter une entrée e&amp;xterne...</translation>
    </message>
    <message id="kvt-32779">
        <source>Project &amp;Properties...</source>
        <translation>&amp;Propriétés du projet...</translation>
    </message>
    <message id="kvt-32791">
        <source>Open Section &amp;File...</source>
        <translation>Ouvrir un fichier de sec&amp;tion...</translation>
    </message>
    <message id="kvt-32792">
        <source>New S&amp;ection</source>
        <translation>Nouvelle s&amp;ection</translation>
    </message>
    <message id="kvt-32794">
        <source>&amp;Import Older Project...</source>
        <translation>&amp;Importer un ancien projet...</translation>
    </message>
    <message id="kvt-32810">
        <source>&amp;Preferences...</source>
        <translation>&amp;Préférences...</translation>
    </message>
    <message id="kvt-32813">
        <source>C&amp;lear Recent Files</source>
        <translation>Effacer la &amp;liste des fichiers récents</translation>
    </message>
    <message id="kvt-32818">
        <source>Add &amp;Word-Processor Documents...</source>
        <translation>Ajouter des documents de &amp;traitement de texte...</translation>
    </message>
    <message id="kvt-32819">
        <source>Add &amp;Master Files...</source>
        <translation>Ajouter des fichiers &amp;maîtres...</translation>
    </message>
    <message id="kvt-32826">
        <source>&amp;Division Titles</source>
        <translation>Titres des &amp;divisions</translation>
    </message>
    <message id="kvt-32827">
        <source>&amp;Reset Settings...</source>
        <translation>&amp;Rétablir les réglages...</translation>
    </message>
    <message id="kvt-32828">
        <source>New &amp;Header</source>
        <translation>Nouvel &amp;en-tête</translation>
    </message>
    <message id="kvt-32829">
        <source>&amp;Open Header</source>
        <translation>&amp;Ouvrir un en-tête</translation>
    </message>
    <message id="kvt-32843">
        <source>Older &amp;English Help</source>
        <translation>Ancienne aide &amp;anglaise</translation>
    </message>
    <message id="kvt-32844">
        <source>Older &amp;French Help</source>
        <translation>Ancienne aide &amp;française</translation>
    </message>
    <message id="kvt-32849">
        <source>Open &amp;Demonstration Project</source>
        <translation>Ouvrir le projet de &amp;démonstration</translation>
    </message>
    <message id="kvt-57344">
        <source>KVT-Edit Professional</source>
        <translation>JHW-Edit Professionnel</translation>
    </message>
    <message id="kvt-57348">
        <source>Add Master Files to the Project</source>
        <translation>Ajouter des fichiers maîtres au projet</translation>
    </message>
    <message id="kvt-57349">
        <source>Add Word-Processor Documents to the Project</source>
        <translation>Ajouter des documents de traitement de texte au projet</translation>
    </message>
    <message id="kvt-57602">
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message id="kvt-57603">
        <source>&amp;Save</source>
        <translation>En&amp;registrer</translation>
    </message>
    <message id="kvt-57604">
        <source>Save &amp;As...</source>
        <translation>Enregistrer &amp;sous...</translation>
    </message>
    <message id="kvt-57606">
        <source>P&amp;rint Setup...</source>
        <translation>Configuration de l'i&amp;mpression...</translation>
    </message>
    <message id="kvt-57650">
        <source>&amp;Cascade</source>
        <translation>&amp;Cascade</translation>
    </message>
    <message id="kvt-57651">
        <source>&amp;Tile</source>
        <translation>&amp;Mosaïque</translation>
    </message>
    <message id="kvt-57664">
        <source>&amp;About KVT-Edit Professional</source>
        <translation>À p&amp;ropos de JHW-Edit Professionnel</translation>
    </message>
    <message id="kvt-57665">
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message id="kvt-57667">
        <source>&amp;User Guide</source>
        <translation>&amp;Guide de l'utilisateur</translation>
    </message>
    <message id="kvt-57670">
        <source>&amp;Getting Started</source>
        <translation>&amp;Premiers pas</translation>
    </message>
    <message id="kvt-153">
        <source>%1 selected</source>
        <translation>%1 sélectionnée(s)</translation>
    </message>
    <message id="kvt-270">
        <source>Section %1 cannot be opened for editing yet: opening sections in the section editor is not available in this version.</source>
        <translation>La section %1 ne peut pas encore être ouverte : l'ouverture des sections dans l'éditeur de sections n'est pas offerte dans cette version.</translation>
    </message>
    <message id="kvt-271">
        <source>Open in &amp;Browser</source>
        <translation>Ouvrir dans le &amp;navigateur</translation>
    </message>
    <message id="kvt-272">
        <source>The comparison of section %1 could not be shown (error=%2).</source>
        <translation>La comparaison de la section %1 n'a pas pu être affichée (erreur=%2).</translation>
    </message>
    <message id="kvt-273">
        <source>Comparison with the master</source>
        <translation>Comparaison avec le maître</translation>
    </message>
    <message id="kvt-32788">
        <source>&amp;Open Section</source>
        <translation>&amp;Ouvrir la section</translation>
    </message>
    <message id="kvt-32789">
        <source>Open in &amp;English</source>
        <translation>Ouvrir en &amp;anglais</translation>
    </message>
    <message id="kvt-32790">
        <source>Open in Fre&amp;nch</source>
        <translation>Ouvrir en fran&amp;çais</translation>
    </message>
    <message id="kvt-32793">
        <source>&amp;Restore Section</source>
        <translation>&amp;Rétablir la section</translation>
    </message>
    <message id="kvt-32812">
        <source>Open or &amp;Close Section</source>
        <translation>Ouvrir ou &amp;fermer la section</translation>
    </message>
    <message id="kvt-32821">
        <source>Open in the &amp;Other Language</source>
        <translation>Ouvrir dans l'&amp;autre langue</translation>
    </message>
    <message id="kvt-32801">
        <source>&amp;Print Section</source>
        <translation>&amp;Imprimer la section</translation>
    </message>
    <message id="kvt-32835">
        <source>Print &amp;First Page</source>
        <translation>Imprimer la &amp;première page</translation>
    </message>
    <message id="kvt-32836">
        <source>Print &amp;with Options...</source>
        <translation>Imprimer a&amp;vec options...</translation>
    </message>
    <message id="kvt-32823">
        <source>&amp;Remove Section</source>
        <translation>&amp;Enlever la section</translation>
    </message>
    <message id="kvt-140">
        <source>The section is already open in the section editor.</source>
        <translation>La section est déjà ouverte dans l'éditeur de sections.</translation>
    </message>
    <message id="kvt-141">
        <source>The section editor did not answer. The section stays open: close it from the list to keep or discard it.</source>
        <translation>L'éditeur de sections n'a pas répondu. La section reste ouverte : fermez-la depuis la liste pour la garder ou l'abandonner.</translation>
    </message>
    <message id="kvt-142">
        <source>The open section had no editor window: it was taken as edited and closed.</source>
        <translation>La section ouverte n'avait pas de fenêtre d'éditeur : elle a été prise comme révisée et fermée.</translation>
    </message>
    <message id="kvt-143">
        <source>The section is removed: restore it before opening it.</source>
        <translation>La section est enlevée : rétablissez-la avant de l'ouvrir.</translation>
    </message>
    <message id="kvt-146">
        <source>Remove this structured master from the project?</source>
        <translation>Enlever ce maître structuré du projet ?</translation>
    </message>
    <message id="kvt-173">
        <source>The section number is not valid: give at most 5 characters starting with a number from 1 to 17999 (for example 01355).</source>
        <translation>Le numéro de section n'est pas valide : donnez au plus 5 caractères commençant par un nombre de 1 à 17999 (par exemple 01355).</translation>
    </message>
    <message id="kvt-174">
        <source>This external entry has no linked file to open.</source>
        <translation>Cette entrée externe n'a pas de fichier lié à ouvrir.</translation>
    </message>
    <message id="kvt-177">
        <source>This structured master already has its filtered version: open that version.</source>
        <translation>Ce maître structuré a déjà sa version filtrée : ouvrez cette version.</translation>
    </message>
    <message id="kvt-276">
        <source>&amp;Keep all text</source>
        <translation>&amp;Garder tout le texte</translation>
    </message>
    <message id="kvt-277">
        <source>Pri&amp;vate version (leave out what is marked public only)</source>
        <translation>Version &amp;privée (sans ce qui est marqué public seulement)</translation>
    </message>
    <message id="kvt-278">
        <source>P&amp;ublic version (leave out what is marked private only)</source>
        <translation>Version p&amp;ublique (sans ce qui est marqué privé seulement)</translation>
    </message>
    <message id="kvt-279">
        <source>Section %1 could not be opened: the section editor could not be started (%2).</source>
        <translation>La section %1 n'a pas pu être ouverte : l'éditeur de sections n'a pas pu être démarré (%2).</translation>
    </message>
    <message id="kvt-306">
        <source>&amp;Section</source>
        <translation>&amp;Section</translation>
    </message>
    <message id="kvt-307">
        <source>E&amp;ditor Operations</source>
        <translation>Opérations de l'é&amp;diteur</translation>
    </message>
    <message id="kvt-32839">
        <source>Refres&amp;h List</source>
        <translation>Actualiser la lis&amp;te</translation>
    </message>
    <message id="kvt-32800">
        <source>Global &amp;Replace</source>
        <translation>&amp;Remplacement global</translation>
    </message>
    <message id="kvt-32797">
        <source>Update &amp;Standards</source>
        <translation>Mettre à jour les norme&amp;s</translation>
    </message>
    <message id="kvt-32798">
        <source>Spell &amp;Check</source>
        <translation>Vérifier l'&amp;orthographe</translation>
    </message>
    <message id="kvt-32802">
        <source>Drop Specifier's No&amp;tes</source>
        <translation>Retirer les no&amp;tes au rédacteur</translation>
    </message>
    <message id="kvt-32803">
        <source>Drop &amp;Options</source>
        <translation>Retirer les o&amp;ptions</translation>
    </message>
    <message id="kvt-32804">
        <source>Re&amp;format</source>
        <translation>Re&amp;formater</translation>
    </message>
    <message id="kvt-32805">
        <source>Renu&amp;mber</source>
        <translation>Renu&amp;méroter</translation>
    </message>
    <message id="kvt-32806">
        <source>Separate (&amp;Yes)</source>
        <translation>Séparer (o&amp;ui)</translation>
    </message>
    <message id="kvt-32808">
        <source>Separate (&amp;No)</source>
        <translation>Séparer (&amp;non)</translation>
    </message>
    <message id="kvt-32807">
        <source>&amp;Unseparate</source>
        <translation>&amp;Annuler la séparation</translation>
    </message>
    <message id="kvt-32809">
        <source>Run &amp;without Command</source>
        <translation>Exécuter sans comman&amp;de</translation>
    </message>
    <message id="kvt-32785">
        <source>Print the Pro&amp;ject...</source>
        <translation>Imprimer le pro&amp;jet...</translation>
    </message>
    <message id="kvt-280">
        <source>Printing the Project</source>
        <translation>Impression du projet</translation>
    </message>
    <message id="kvt-281">
        <source>Print Options</source>
        <translation>Options d'impression</translation>
    </message>
    <message id="kvt-282">
        <source>&amp;All pages</source>
        <translation>&amp;Toutes les pages</translation>
    </message>
    <message id="kvt-283">
        <source>Pages f&amp;rom</source>
        <translation>Pages &amp;de</translation>
    </message>
    <message id="kvt-284">
        <source>&amp;to</source>
        <translation>&amp;à</translation>
    </message>
    <message id="kvt-285">
        <source>Print the floating &amp;footer</source>
        <translation>Imprimer le pied de page &amp;flottant</translation>
    </message>
    <message id="kvt-286">
        <source>Print &amp;separator pages</source>
        <translation>Imprimer les pages de &amp;séparation</translation>
    </message>
    <message id="kvt-287">
        <source>&amp;Edited sections only</source>
        <translation>Sections &amp;révisées seulement</translation>
    </message>
    <message id="kvt-288">
        <source>All sect&amp;ions</source>
        <translation>T&amp;outes les sections</translation>
    </message>
    <message id="kvt-289">
        <source>Include e&amp;xternal documents</source>
        <translation>Inclure les documents e&amp;xternes</translation>
    </message>
    <message id="kvt-290">
        <source>&amp;Wait after printing (seconds):</source>
        <translation>&amp;Attente après l'impression (secondes) :</translation>
    </message>
    <message id="kvt-291">
        <source>%1 could not be opened for editing (error=%2).</source>
        <translation>%1 n'a pas pu être ouvert pour la révision (erreur=%2).</translation>
    </message>
    <message id="kvt-292">
        <source>The edited section could not be written back to %1 (error=%2). It is kept in the open project: save the project under a name of your choice to keep it.</source>
        <translation>La section révisée n'a pas pu être réécrite dans %1 (erreur=%2). Elle est gardée dans le projet ouvert : enregistrez le projet sous le nom de votre choix pour la garder.</translation>
    </message>
    <message id="kvt-308">
        <source>Ow&amp;n Format</source>
        <translation>For&amp;mat propre</translation>
    </message>
    <message id="kvt-32853">
        <source>Document &amp;Width</source>
        <translation>&amp;Largeur du document</translation>
    </message>
    <message id="kvt-32854">
        <source>&amp;Font</source>
        <translation>&amp;Caractères</translation>
    </message>
    <message id="kvt-32855">
        <source>Font &amp;Size</source>
        <translation>&amp;Dimensions des caractères</translation>
    </message>
    <message id="kvt-32856">
        <source>&amp;Layout Option</source>
        <translation>&amp;Option de mise en page</translation>
    </message>
    <message id="kvt-32857">
        <source>&amp;Tabs</source>
        <translation>&amp;Tabulations</translation>
    </message>
    <message id="kvt-32852">
        <source>&amp;Reset to the Project's Format</source>
        <translation>&amp;Rétablir le format du projet</translation>
    </message>
    <message id="kvt-293">
        <source>The external document could not be written to %1 (%2).</source>
        <translation>Le document externe n'a pas pu être écrit dans %1 (%2).</translation>
    </message>
    <message id="kvt-294">
        <source>Sections cannot be edited in the word processor in this version. Set the project editor back to the section editor (DefaultProjectEditor 0 in the settings) to edit sections.</source>
        <translation>Les sections ne peuvent pas être révisées dans le traitement de texte dans cette version. Remettez l'éditeur de sections comme éditeur du projet (DefaultProjectEditor 0 dans les paramètres) pour réviser les sections.</translation>
    </message>
    <message id="kvt-151">
        <source>The List of Contents is up to date: its text has not changed, so no new version was stored.</source>
        <translation>La table des matières est à jour : son texte n'a pas changé, aucune nouvelle version n'a été enregistrée.</translation>
    </message>
    <message id="kvt-169">
        <source>The top file is too long for the List of Contents: only its first %1 lines were taken.</source>
        <translation>Le fichier d'en-tête est trop long pour la table des matières : seules ses %1 premières lignes ont été reprises.</translation>
    </message>
    <message id="kvt-170">
        <source>The bottom file adds %1 lines to the List of Contents. Check that the List of Contents still reads well.</source>
        <translation>Le fichier de fin ajoute %1 lignes à la table des matières. Vérifiez que la table des matières se lit toujours bien.</translation>
    </message>
    <message id="kvt-171">
        <source>Reset the header layout of this kind to its default?
The layout is reset when you press OK on the properties.</source>
        <translation>Rétablir la disposition par défaut de l&apos;en-tête de ce genre ?
La disposition est rétablie quand vous appuyez sur OK dans les propriétés.</translation>
    </message>
    <message id="kvt-172">
        <source>Reset the own format settings of every section to the project&apos;s format?
Sections whose line length, font, character size, layout option or tabs were changed in the editor take the project&apos;s values again when you press OK on the properties.</source>
        <translation>Rétablir le format du projet dans toutes les sections ?
Les sections dont la longueur de ligne, la police, la taille des caractères, l&apos;option de disposition ou les tabulations ont été modifiées dans l&apos;éditeur reprennent les valeurs du projet quand vous appuyez sur OK dans les propriétés.</translation>
    </message>
    <message id="kvt-295">
        <source>No List of Contents was built: no editable section of the project has a header block to take the project name and date from.</source>
        <translation>Aucune table des matières n'a été créée : aucune section modifiable du projet n'a de bloc d'en-tête d'où reprendre le nom du projet et la date.</translation>
    </message>
    <message id="kvt-296">
        <source>The division titles database could not be read (%1). The List of Contents is built without division titles.</source>
        <translation>La base de données des titres des divisions n'a pas pu être lue (%1). La table des matières est créée sans titres de divisions.</translation>
    </message>
    <message id="kvt-297">
        <source>This project has no List of Contents yet. Build it with List of Contents in the Project menu.</source>
        <translation>Ce projet n'a pas encore de table des matières. Créez-la avec Table des matières dans le menu Projet.</translation>
    </message>
    <message id="kvt-298">
        <source>The List of Contents of this project could not be read (error=%1).</source>
        <translation>La table des matières de ce projet n'a pas pu être lue (erreur=%1).</translation>
    </message>
    <message id="kvt-299">
        <source>The List of Contents is up to date with the project.</source>
        <translation>La table des matières est à jour avec le projet.</translation>
    </message>
    <message id="kvt-311">
        <source>The List of Contents no longer matches the project. Build it again to bring it up to date.</source>
        <translation>La table des matières ne correspond plus au projet. Créez-la de nouveau pour la mettre à jour.</translation>
    </message>
    <message id="kvt-312">
        <source>%1 (%2) is listed, but the project no longer has it.</source>
        <translation>%1 (%2) figure dans la table, mais le projet ne l'a plus.</translation>
    </message>
    <message id="kvt-313">
        <source>%1 (%2) is in the project, but not listed.</source>
        <translation>%1 (%2) fait partie du projet, mais ne figure pas dans la table.</translation>
    </message>
    <message id="kvt-314">
        <source>%1 is listed with %2 pages; it has %3 now.</source>
        <translation>%1 figure avec %2 pages ; elle en a maintenant %3.</translation>
    </message>
    <message id="kvt-315">
        <source>%1 is listed as &quot;%2&quot;; its title is &quot;%3&quot; now.</source>
        <translation>%1 figure sous le titre « %2 » ; son titre est maintenant « %3 ».</translation>
    </message>
    <message id="kvt-316">
        <source>The division titles database could not be read (%1).</source>
        <translation>La base de données des titres des divisions n'a pas pu être lue (%1).</translation>
    </message>
    <message id="kvt-165">
        <source>The section file %1 is found neither in its own folder nor beside the older project's list file, so it is not imported.
OK imports the other sections; Cancel stops the import.</source>
        <translation>Le fichier de section %1 ne se trouve ni dans son propre dossier ni à côté du fichier de liste de l'ancien projet ; il n'est pas importé.
OK importe les autres sections ; Annuler arrête l'importation.</translation>
    </message>
    <message id="kvt-166">
        <source>The section file %1 could not be imported (error=%2): it is empty or cannot be read.</source>
        <translation>Le fichier de section %1 n'a pas pu être importé (erreur=%2) : il est vide ou illisible.</translation>
    </message>
    <message id="kvt-320">
        <source>The older project's list file ends inside a record: it is damaged or is not a list file.</source>
        <translation>Le fichier de liste de l'ancien projet se termine au milieu d'un enregistrement : il est endommagé ou n'est pas un fichier de liste.</translation>
    </message>
    <message id="kvt-321">
        <source>The older project lists more sections than a project can hold (1024).</source>
        <translation>L'ancien projet compte plus de sections qu'un projet ne peut en contenir (1024).</translation>
    </message>
    <message id="kvt-322">
        <source>Record %1 of the older project's list file has a section number above 99999.</source>
        <translation>L'enregistrement %1 du fichier de liste de l'ancien projet a un numéro de section supérieur à 99999.</translation>
    </message>
    <message id="kvt-323">
        <source>Record %1 of the older project's list file has a title longer than 79 characters.</source>
        <translation>L'enregistrement %1 du fichier de liste de l'ancien projet a un titre de plus de 79 caractères.</translation>
    </message>
    <message id="kvt-324">
        <source>A record of the older project's resource file runs past the end of the file.</source>
        <translation>Un enregistrement du fichier de ressources de l'ancien projet dépasse la fin du fichier.</translation>
    </message>
    <message id="kvt-325">
        <source>The older project's resource file holds a record of an unknown kind.</source>
        <translation>Le fichier de ressources de l'ancien projet contient un enregistrement d'un type inconnu.</translation>
    </message>
    <message id="kvt-326">
        <source>The header record of the older project's resource file is shorter than 32 bytes.</source>
        <translation>L'enregistrement d'en-tête du fichier de ressources de l'ancien projet a moins de 32 octets.</translation>
    </message>
    <message id="kvt-327">
        <source>The header record of the older project's resource file places a field outside 10 lines and 160 columns.</source>
        <translation>L'enregistrement d'en-tête du fichier de ressources de l'ancien projet place un champ hors de 10 lignes et 160 colonnes.</translation>
    </message>
    <message id="kvt-800">
        <source>Section %1 is open in Writer. Save it there and close Writer to store it as a new version.</source>
        <translation>La section %1 est ouverte dans Writer. Enregistrez-la dans Writer et fermez Writer pour la conserver comme nouvelle version.</translation>
    </message>
    <message id="kvt-801">
        <source>Section %1 could not be given to Writer (%2). The section is unchanged.</source>
        <translation>La section %1 n'a pas pu être transmise à Writer (%2). La section est inchangée.</translation>
    </message>
    <message id="kvt-802">
        <source>Section %1 was not changed in Writer: no new version was stored.</source>
        <translation>La section %1 n'a pas été modifiée dans Writer : aucune nouvelle version n'a été enregistrée.</translation>
    </message>
    <message id="kvt-803">
        <source>What Writer saved of section %1 could not be read back (%2), so no new version was stored. Writer's document is kept as %3.</source>
        <translation>Ce que Writer a enregistré de la section %1 n'a pas pu être relu (%2) : aucune nouvelle version n'a été enregistrée. Le document de Writer est conservé sous %3.</translation>
    </message>
    <message id="kvt-804">
        <source>Writer ended unexpectedly (%2) while it had section %1 open. What was last saved in Writer is kept; changes not saved there are lost.</source>
        <translation>Writer s'est arrêté de façon inattendue (%2) pendant que la section %1 y était ouverte. Ce qui a été enregistré en dernier dans Writer est conservé ; les modifications non enregistrées sont perdues.</translation>
    </message>
    <message id="kvt-805">
        <source>Section %1 came back from Writer and was stored as a new version.</source>
        <translation>La section %1 est revenue de Writer et a été enregistrée comme nouvelle version.</translation>
    </message>
    <message id="kvt-154">
        <source>%1 section versions are ready to copy: click an empty part of another project's section list to copy them there, or click a row to stop.</source>
        <translation>%1 versions de sections sont prêtes à copier : cliquez dans une partie vide de la liste des sections d'un autre projet pour les y copier, ou cliquez sur une ligne pour arrêter.</translation>
    </message>
    <message id="kvt-156">
        <source>%1 files were exported to %2.</source>
        <translation>%1 fichiers ont été exportés dans %2.</translation>
    </message>
    <message id="kvt-167">
        <source>No section matches the export's choices (%1 to export). Nothing was written.</source>
        <translation>Aucune section ne répond aux choix de l'exportation (%1 à exporter). Rien n'a été écrit.</translation>
    </message>
    <message id="kvt-175">
        <source>The section was exported to %1.</source>
        <translation>La section a été exportée dans %1.</translation>
    </message>
    <message id="kvt-176">
        <source>These files exist already in %1:
%2

Replace them with the new export?</source>
        <translation>Ces fichiers existent déjà dans %1 :
%2

Les remplacer par la nouvelle exportation?</translation>
    </message>
    <message id="kvt-600">
        <source>E&amp;xternal File...</source>
        <translation>Fic&amp;hier externe...</translation>
    </message>
    <message id="kvt-601">
        <source>Export All Sections</source>
        <translation>Exporter toutes les sections</translation>
    </message>
    <message id="kvt-602">
        <source>Versions</source>
        <translation>Versions</translation>
    </message>
    <message id="kvt-603">
        <source>&amp;This version only</source>
        <translation>Cette &amp;version seulement</translation>
    </message>
    <message id="kvt-604">
        <source>This version and the &amp;first version of its history</source>
        <translation>Cette version et la &amp;première version de son historique</translation>
    </message>
    <message id="kvt-605">
        <source>The &amp;working version and every version it was saved from</source>
        <translation>La version de &amp;travail et toutes celles dont elle découle</translation>
    </message>
    <message id="kvt-606">
        <source>Sections</source>
        <translation>Sections</translation>
    </message>
    <message id="kvt-607">
        <source>&amp;Edited sections only</source>
        <translation>Sections m&amp;odifiées seulement</translation>
    </message>
    <message id="kvt-608">
        <source>&amp;All sections</source>
        <translation>To&amp;utes les sections</translation>
    </message>
    <message id="kvt-609">
        <source>&amp;Mirror margins on facing pages</source>
        <translation>Marges en &amp;miroir sur les pages en regard</translation>
    </message>
    <message id="kvt-610">
        <source>Include e&amp;xternal documents</source>
        <translation>Inclure les documents e&amp;xternes</translation>
    </message>
    <message id="kvt-611">
        <source>Document format</source>
        <translation>Format du document</translation>
    </message>
    <message id="kvt-612">
        <source>&amp;RTF document</source>
        <translation>Document &amp;RTF</translation>
    </message>
    <message id="kvt-613">
        <source>&amp;PDF document</source>
        <translation>Document P&amp;DF</translation>
    </message>
    <message id="kvt-614">
        <source>Word document (.&amp;docx)</source>
        <translation>Document Word (.do&amp;cx)</translation>
    </message>
    <message id="kvt-615">
        <source>Copy Sections to Another Project</source>
        <translation>Copier des sections vers un autre projet</translation>
    </message>
    <message id="kvt-616">
        <source>Include &amp;structured masters</source>
        <translation>Inclure les maîtres &amp;structurés</translation>
    </message>
    <message id="kvt-617">
        <source>Header layout</source>
        <translation>Disposition de l'en-tête</translation>
    </message>
    <message id="kvt-618">
        <source>&amp;Copy the header layout</source>
        <translation>&amp;Copier la disposition de l'en-tête</translation>
    </message>
    <message id="kvt-619">
        <source>&amp;Keep the target project's header layout</source>
        <translation>&amp;Garder la disposition de l'en-tête du projet cible</translation>
    </message>
    <message id="kvt-620">
        <source>Page format</source>
        <translation>Format de page</translation>
    </message>
    <message id="kvt-621">
        <source>Co&amp;py the page format</source>
        <translation>Copier le &amp;format de page</translation>
    </message>
    <message id="kvt-622">
        <source>Keep the target project's page f&amp;ormat</source>
        <translation>Garder le format de page du projet cib&amp;le</translation>
    </message>
    <message id="kvt-623">
        <source>Cop&amp;y to:</source>
        <translation>Copier da&amp;ns :</translation>
    </message>
    <message id="kvt-624">
        <source>The project window I click next (drag)</source>
        <translation>La fenêtre de projet sur laquelle je clique ensuite (glisser)</translation>
    </message>
    <message id="kvt-625">
        <source>Exporting Sections</source>
        <translation>Exportation des sections</translation>
    </message>
    <message id="kvt-626">
        <source>The export was cancelled: %1 files were written to %2; the sections after them were not exported.</source>
        <translation>L'exportation a été annulée : %1 fichiers ont été écrits dans %2; les sections suivantes n'ont pas été exportées.</translation>
    </message>
    <message id="kvt-627">
        <source>The sections cannot be copied: their project (%1) was closed after they were chosen. Nothing was copied; open the project again and choose the sections once more.</source>
        <translation>Les sections ne peuvent pas être copiées : leur projet (%1) a été fermé après leur choix. Rien n'a été copié; ouvrez le projet de nouveau et choisissez les sections encore une fois.</translation>
    </message>
    <message id="kvt-628">
        <source>%1 section versions copied into %2.</source>
        <translation>%1 versions de sections copiées dans %2.</translation>
    </message>
    <message id="kvt-629">
        <source>Copying ended; nothing was copied.</source>
        <translation>La copie est terminée; rien n'a été copié.</translation>
    </message>
    <message id="kvt-630">
        <source>None of the selected sections can be copied (open or replaced versions are not copied).</source>
        <translation>Aucune des sections sélectionnées ne peut être copiée (les versions ouvertes ou remplacées ne sont pas copiées).</translation>
    </message>
    <message id="kvt-631">
        <source>The sections are already in this project; copying ended without copying anything.</source>
        <translation>Les sections sont déjà dans ce projet; la copie s'est terminée sans rien copier.</translation>
    </message>
    <message id="kvt-632">
        <source>LibreOffice could not make the %1 document: %2</source>
        <translation>LibreOffice n'a pas pu produire le document %1 : %2</translation>
    </message>
    <message id="kvt-633">
        <source>The folder does not exist.</source>
        <translation>Le dossier n'existe pas.</translation>
    </message>
    <message id="kvt-634">
        <source>This is not a folder.</source>
        <translation>Ce n'est pas un dossier.</translation>
    </message>
    <message id="kvt-635">
        <source>The folder cannot be written (no permission, or a read-only drive).</source>
        <translation>Le dossier ne peut pas être écrit (pas de permission, ou lecteur en lecture seule).</translation>
    </message>
    <message id="kvt-636">
        <source>The disk is full.</source>
        <translation>Le disque est plein.</translation>
    </message>
    <message id="kvt-637">
        <source>The file could not be written.</source>
        <translation>Le fichier n'a pas pu être écrit.</translation>
    </message>
    <message id="kvt-638">
        <source>The section has no text to export.</source>
        <translation>La section n'a pas de texte à exporter.</translation>
    </message>
    <message id="kvt-639">
        <source>The section is open in the section editor.</source>
        <translation>La section est ouverte dans l'éditeur de sections.</translation>
    </message>
    <message id="kvt-640">
        <source>The project store reported error %1.</source>
        <translation>Le magasin de projets a signalé l'erreur %1.</translation>
    </message>
    <message id="kvt-641">
        <source>LibreOffice (soffice) is needed for PDF and Word documents and was not found.</source>
        <translation>LibreOffice (soffice) est nécessaire pour les documents PDF et Word et n'a pas été trouvé.</translation>
    </message>
    <message id="kvt-642">
        <source>Which versions of each section go: only the one listed, also the first version of its history, or every version it was saved from.</source>
        <translation>Les versions de chaque section : seulement celle de la liste, aussi la première version de son historique, ou toutes celles dont elle découle.</translation>
    </message>
    <message id="kvt-643">
        <source>Only sections edited in this project, or every section of the project.</source>
        <translation>Seulement les sections modifiées dans ce projet, ou toutes les sections du projet.</translation>
    </message>
    <message id="kvt-644">
        <source>RTF for the word processor, or PDF and Word documents made from it by LibreOffice.</source>
        <translation>RTF pour le traitement de texte, ou documents PDF et Word produits à partir de celui-ci par LibreOffice.</translation>
    </message>
    <message id="kvt-645">
        <source>Lays the documents out for printing on both sides of the page.</source>
        <translation>Met les documents en page pour l'impression recto verso.</translation>
    </message>
    <message id="kvt-646">
        <source>Also writes the linked documents of external entries marked for export, under their own names.</source>
        <translation>Écrit aussi les documents liés des entrées externes marquées pour l'exportation, sous leur propre nom.</translation>
    </message>
    <message id="kvt-647">
        <source>Also copies structured (SGML) masters that the chosen versions come from.</source>
        <translation>Copie aussi les maîtres structurés (SGML) dont les versions choisies découlent.</translation>
    </message>
    <message id="kvt-648">
        <source>Whether the target project takes this project's header layout.</source>
        <translation>Si le projet cible prend la disposition de l'en-tête de ce projet.</translation>
    </message>
    <message id="kvt-649">
        <source>Whether the target project takes this project's margins, options and paragraph format.</source>
        <translation>Si le projet cible prend les marges, les options et le format de paragraphe de ce projet.</translation>
    </message>
    <message id="kvt-650">
        <source>Drag the sections to a project window, or copy them at once into one of the other open projects.</source>
        <translation>Glisser les sections vers une fenêtre de projet, ou les copier tout de suite dans un des autres projets ouverts.</translation>
    </message>
    <message id="kvt-655">
        <source>The export to %1 failed.
%2</source>
        <translation>L'exportation dans %1 a échoué.
%2</translation>
    </message>
    <message id="kvt-32824">
        <source>&amp;Export as Word-Processor Document...</source>
        <translation>Exporter en document de traitement de te&amp;xte...</translation>
    </message>
    <message id="kvt-32830">
        <source>Cop&amp;y to Another Project...</source>
        <translation>Copier vers un a&amp;utre projet...</translation>
    </message>
    <message id="kvt-32837">
        <source>Export All as Section &amp;Text...</source>
        <translation>Exporter tout en texte de &amp;section...</translation>
    </message>
    <message id="kvt-32838">
        <source>&amp;Export All as Word-Processor Documents...</source>
        <translation>&amp;Exporter tout en documents de traitement de texte...</translation>
    </message>
    <message id="kvt-32847">
        <source>Export Sec&amp;tion...</source>
        <translation>Exp&amp;orter la section...</translation>
    </message>
    <message id="kvt-700">
        <source>Standards cited in PART 1:</source>
        <translation>Normes citées dans la PARTIE 1 :</translation>
    </message>
    <message id="kvt-701">
        <source>Citations of standards:</source>
        <translation>Citations de normes :</translation>
    </message>
    <message id="kvt-702">
        <source>Standards cited:</source>
        <translation>Normes citées :</translation>
    </message>
    <message id="kvt-703">
        <source>Sections referenced in PART 1:</source>
        <translation>Sections citées dans la PARTIE 1 :</translation>
    </message>
    <message id="kvt-704">
        <source>References to sections:</source>
        <translation>Renvois à des sections :</translation>
    </message>
    <message id="kvt-705">
        <source>Sections referenced:</source>
        <translation>Sections citées :</translation>
    </message>
    <message id="kvt-706">
        <source>Text to keep</source>
        <translation>Texte à garder</translation>
    </message>
    <message id="kvt-707">
        <source>&amp;Standards...</source>
        <translation>&amp;Normes...</translation>
    </message>
    <message id="kvt-708">
        <source>Section &amp;References...</source>
        <translation>&amp;Renvois aux sections...</translation>
    </message>
    <message id="kvt-709">
        <source>Standards</source>
        <translation>Normes</translation>
    </message>
    <message id="kvt-710">
        <source>Section references</source>
        <translation>Renvois aux sections</translation>
    </message>
    <message id="kvt-711">
        <source>&amp;Contents of the master:</source>
        <translation>&amp;Contenu du maître :</translation>
    </message>
    <message id="kvt-720">
        <source>Convert to the Editor's Format</source>
        <translation>Convertir au format de l'éditeur</translation>
    </message>
    <message id="kvt-721">
        <source>KVT format: titles beside their text, header kept as it is</source>
        <translation>Format JHW : titres à côté du texte, en-tête gardé tel quel</translation>
    </message>
    <message id="kvt-722">
        <source>ZIR format: titles above their text, header kept as it is</source>
        <translation>Format DOV : titres au-dessus du texte, en-tête gardé tel quel</translation>
    </message>
    <message id="kvt-723">
        <source>KVT format, header laid out again with the project's header layout</source>
        <translation>Format JHW, en-tête refait selon la disposition d'en-tête du projet</translation>
    </message>
    <message id="kvt-724">
        <source>Section %1 could not be stored in the editor's format (error=%2). The section is unchanged.</source>
        <translation>La section %1 n'a pas pu être enregistrée au format de l'éditeur (erreur=%2). La section n'a pas changé.</translation>
    </message>
    <message id="kvt-32859">
        <source>Con&amp;vert to Editor Format...</source>
        <translation>&amp;Convertir au format de l'éditeur...</translation>
    </message>
    <message id="kvt-500">
        <source>The file is empty, or larger than %1 MB, the most a file added to a project may be.</source>
        <translation>Le fichier est vide, ou plus grand que %1 Mo, le maximum pour un fichier ajouté à un projet.</translation>
    </message>
    <message id="kvt-501">
        <source>The project holds 1024 entries, the most a project can hold. Save it under a new name (Save As) to compact it, or start another project.</source>
        <translation>Le projet contient 1024 entrées, le maximum qu'un projet puisse contenir. Enregistrez-le sous un nouveau nom (Enregistrer sous) pour le compacter, ou commencez un autre projet.</translation>
    </message>
    <message id="kvt-502">
        <source>These files were not added: no section header could be read from them, so they are neither master nor section files:%1</source>
        <translation>Ces fichiers n'ont pas été ajoutés : aucun en-tête de section n'a pu y être lu, ce ne sont donc ni des fichiers maîtres ni des fichiers de section :%1</translation>
    </message>
    <message id="kvt-503">
        <source>%1 is a master document, but no section could be read from it (%2). Nothing was added.</source>
        <translation>%1 est un document maître, mais aucune section n'a pu y être lue (%2). Rien n'a été ajouté.</translation>
    </message>
    <message id="kvt-504">
        <source>Sections of %1 to add</source>
        <translation>Sections de %1 à ajouter</translation>
    </message>
    <message id="kvt-505">
        <source>Word-Processor Documents (*.rtf, *.doc, *.docx, *.odt)|*.rtf;*.doc;*.docx;*.odt|RTF Files (*.rtf)|*.rtf|MS-Word Documents (*.doc, *.docx)|*.doc;*.docx|OpenDocument Text (*.odt)|*.odt|All Files (*.*)|*.*||</source>
        <translation>Documents de traitement de texte (*.rtf, *.doc, *.docx, *.odt)|*.rtf;*.doc;*.docx;*.odt|Fichiers RTF (*.rtf)|*.rtf|Documents MS-Word (*.doc, *.docx)|*.doc;*.docx|Texte OpenDocument (*.odt)|*.odt|Tous les fichiers (*.*)|*.*||</translation>
    </message>
    <message id="kvt-506">
        <source>Adding Word-Processor Documents</source>
        <translation>Ajout de documents de traitement de texte</translation>
    </message>
    <message id="kvt-507">
        <source>The file is larger than %1 KB, far more than a list of section numbers and titles. Nothing was added.</source>
        <translation>Le fichier dépasse %1 Ko, bien plus qu'une liste de numéros et de titres de sections. Rien n'a été ajouté.</translation>
    </message>
    <message id="kvt-1125">
        <source>0 files were exported: no folder was chosen.</source>
        <translation>0 fichier exporté : aucun dossier n'a été choisi.</translation>
    </message>
    <message id="kvt-1124">
        <source>The document '%1' holds no text: it is empty, or holds nothing but a page header. Nothing was added.</source>
        <translation>Le document « %1 » ne contient aucun texte : il est vide, ou ne contient qu'un en-tête de page. Rien n'a été ajouté.</translation>
    </message>
    <message id="kvt-510">
        <source>Add External Entry</source>
        <translation>Ajouter une entrée externe</translation>
    </message>
    <message id="kvt-511">
        <source>Edit External Entry</source>
        <translation>Modifier l'entrée externe</translation>
    </message>
    <message id="kvt-512">
        <source>Kind of entry</source>
        <translation>Genre d'entrée</translation>
    </message>
    <message id="kvt-513">
        <source>Section &amp;information only</source>
        <translation>Information de section &amp;seulement</translation>
    </message>
    <message id="kvt-514">
        <source>Section information and a lin&amp;ked file</source>
        <translation>Information de section et &amp;fichier lié</translation>
    </message>
    <message id="kvt-515">
        <source>&amp;Read the entries from a list file</source>
        <translation>Lire les entrées d'un fichier-&amp;liste</translation>
    </message>
    <message id="kvt-516">
        <source>Section &amp;number:</source>
        <translation>&amp;Numéro de section :</translation>
    </message>
    <message id="kvt-517">
        <source>&amp;Title:</source>
        <translation>&amp;Titre :</translation>
    </message>
    <message id="kvt-518">
        <source>&amp;Date:</source>
        <translation>&amp;Date :</translation>
    </message>
    <message id="kvt-519">
        <source>&amp;Pages:</source>
        <translation>&amp;Pages :</translation>
    </message>
    <message id="kvt-520">
        <source>&amp;Language:</source>
        <translation>Lan&amp;gue :</translation>
    </message>
    <message id="kvt-521">
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message id="kvt-522">
        <source>English</source>
        <translation>Anglais</translation>
    </message>
    <message id="kvt-523">
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message id="kvt-524">
        <source>Listed in the List of &amp;Contents</source>
        <translation>Inscrite à la table des &amp;matières</translation>
    </message>
    <message id="kvt-525">
        <source>Linked &amp;file:</source>
        <translation>Fichier l&amp;ié :</translation>
    </message>
    <message id="kvt-526">
        <source>Use of the linked file</source>
        <translation>Usage du fichier lié</translation>
    </message>
    <message id="kvt-527">
        <source>&amp;Export with the project</source>
        <translation>E&amp;xporter avec le projet</translation>
    </message>
    <message id="kvt-528">
        <source>Export &amp;and print with the project</source>
        <translation>Exporter et imprimer a&amp;vec le projet</translation>
    </message>
    <message id="kvt-529">
        <source>Print &amp;with the project</source>
        <translation>Imp&amp;rimer avec le projet</translation>
    </message>
    <message id="kvt-530">
        <source>Li&amp;st file:</source>
        <translation>Fi&amp;chier-liste :</translation>
    </message>
    <message id="kvt-531">
        <source>&amp;Browse...</source>
        <translation>P&amp;arcourir...</translation>
    </message>
    <message id="kvt-532">
        <source>Choose the Linked Document</source>
        <translation>Choisir le document lié</translation>
    </message>
    <message id="kvt-533">
        <source>Choose the List of Section Numbers and Titles</source>
        <translation>Choisir la liste des numéros et titres de sections</translation>
    </message>
    <message id="kvt-534">
        <source>Text Files (*.txt)|*.txt|All Files (*.*)|*.*||</source>
        <translation>Fichiers texte (*.txt)|*.txt|Tous les fichiers (*.*)|*.*||</translation>
    </message>
    <message id="kvt-535">
        <source>All Files (*.*)|*.*||</source>
        <translation>Tous les fichiers (*.*)|*.*||</translation>
    </message>
    <message id="kvt-536">
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message id="kvt-537">
        <source>Select &amp;All</source>
        <translation>Tout &amp;sélectionner</translation>
    </message>
    <message id="kvt-538">
        <source>Select N&amp;one</source>
        <translation>Tout &amp;désélectionner</translation>
    </message>
    <message id="kvt-540">
        <source>At most 5 characters, starting with a number from 1 to 17999, such as 01355</source>
        <translation>Au plus 5 caractères, commençant par un nombre de 1 à 17999, par exemple 01355</translation>
    </message>
    <message id="kvt-541">
        <source>Each line of the list file gives a section number, a title and a page count, separated by tabs, commas or blanks</source>
        <translation>Chaque ligne du fichier-liste donne un numéro de section, un titre et un nombre de pages, séparés par des tabulations, des virgules ou des blancs</translation>
    </message>
    <message id="kvt-542">
        <source>The document kept outside the project that this entry stands for</source>
        <translation>Le document gardé hors du projet que cette entrée représente</translation>
    </message>
    <message id="kvt-543">
        <source>A text file with one entry a line: number, title and page count</source>
        <translation>Un fichier texte d'une entrée par ligne : numéro, titre et nombre de pages</translation>
    </message>
    <message id="kvt-544">
        <source>The entry is listed when the List of Contents is built</source>
        <translation>L'entrée figure dans la table des matières quand elle est produite</translation>
    </message>
    <message id="kvt-545">
        <source>The document's number of pages, 0 to 255</source>
        <translation>Le nombre de pages du document, de 0 à 255</translation>
    </message>
    <message id="kvt-32780">
        <source>List of &amp;Contents</source>
        <translation>Ta&amp;ble des matières</translation>
    </message>
    <message id="kvt-32870">
        <source>Chec&amp;k List of Contents</source>
        <translation>&amp;Vérifier la table des matières</translation>
    </message>
    <message id="kvt-257">
        <source>1 section</source>
        <translation>1 section</translation>
    </message>
    <message id="kvt-160">
        <source>The project store could not complete its work (%1).
%2</source>
        <translation>Le magasin du projet n'a pas pu achever son travail (%1).
%2</translation>
    </message>
    <message id="kvt-161">
        <source>The header layout does not fit: every box must lie within the header width and at most 10 lines. Make a box narrower or shorter, or choose Cancel.</source>
        <translation>La disposition de l'en-tête ne tient pas : chaque case doit rester dans la largeur de l'en-tête et dans 10 lignes au plus. Rétrécissez ou raccourcissez une case, ou choisissez Annuler.</translation>
    </message>
    <message id="kvt-168">
        <source>The header window shows the selected section's own layout (the setting ViewHeaderSectionLayout is on). Turn the setting off in the preferences to change the project's header.</source>
        <translation>La fenêtre d'en-tête montre la disposition propre de la section choisie (le paramètre ViewHeaderSectionLayout est activé). Désactivez ce paramètre dans les préférences pour modifier l'en-tête du projet.</translation>
    </message>
    <message id="kvt-900">
        <source>Section Header of project %1</source>
        <translation>En-tête des sections du projet %1</translation>
    </message>
    <message id="kvt-901">
        <source>&amp;Change</source>
        <translation>&amp;Modifier</translation>
    </message>
    <message id="kvt-902">
        <source>&amp;Resize</source>
        <translation>&amp;Tailler</translation>
    </message>
    <message id="kvt-903">
        <source>&amp;OK</source>
        <translation>O&amp;K</translation>
    </message>
    <message id="kvt-904">
        <source>Ca&amp;ncel</source>
        <translation>Ann&amp;uler</translation>
    </message>
    <message id="kvt-905">
        <source>&amp;Undo Last Header Change</source>
        <translation>Annuler la mo&amp;dification</translation>
    </message>
    <message id="kvt-906">
        <source>Changing the header of the project's sections</source>
        <translation>Modification de l'en-tête des sections du projet</translation>
    </message>
    <message id="kvt-907">
        <source>Changing the header layout of the project's sections</source>
        <translation>Modification de la disposition de l'en-tête des sections du projet</translation>
    </message>
    <message id="kvt-908">
        <source>Header Change</source>
        <translation>Modification de l'en-tête</translation>
    </message>
    <message id="kvt-909">
        <source>These %1 sections will get a new version with the new header:</source>
        <translation>Ces %1 sections recevront une nouvelle version avec le nouvel en-tête :</translation>
    </message>
    <message id="kvt-910">
        <source>Header of section %1 now:</source>
        <translation>En-tête actuel de la section %1 :</translation>
    </message>
    <message id="kvt-911">
        <source>Header of section %1 after the change:</source>
        <translation>En-tête de la section %1 après la modification :</translation>
    </message>
    <message id="kvt-912">
        <source>&amp;Apply</source>
        <translation>A&amp;ppliquer</translation>
    </message>
    <message id="kvt-913">
        <source>No section of the project has ordinary section text (structured masters and external entries keep their headers): no section was changed.</source>
        <translation>Aucune section du projet n'a de texte de section ordinaire (les maîtres structurés et les entrées externes gardent leur en-tête) : aucune section n'a été modifiée.</translation>
    </message>
    <message id="kvt-914">
        <source>The last header change was undone: %1 sections have their previous versions again.</source>
        <translation>La dernière modification d'en-tête a été annulée : %1 sections ont retrouvé leur version précédente.</translation>
    </message>
    <message id="kvt-915">
        <source>%1 sections were edited or removed after the header change: they keep their versions.</source>
        <translation>%1 sections ont été révisées ou enlevées après la modification d'en-tête : elles gardent leurs versions.</translation>
    </message>
    <message id="kvt-916">
        <source>Do you wish to save your header changes?</source>
        <translation>Voulez-vous enregistrer vos modifications d'en-tête?</translation>
    </message>
    <message id="kvt-917">
        <source>Unable to create printer font!</source>
        <translation>Impossible de créer la police de l'imprimante!</translation>
    </message>
    <message id="kvt-918">
        <source>Whole header</source>
        <translation>En-tête complet</translation>
    </message>
    <message id="kvt-919">
        <source>Resize: drag the pane borders, or with a pane focused use Ctrl+Left/Right for its width and Ctrl+Up/Down for its lines.</source>
        <translation>Tailler : faites glisser les bordures des volets, ou dans un volet utilisez Ctrl+Gauche/Droite pour sa largeur et Ctrl+Haut/Bas pour ses lignes.</translation>
    </message>
    <message id="kvt-920">
        <source>Header width: %1 columns (%2)</source>
        <translation>Largeur de l'en-tête : %1 colonnes (%2)</translation>
    </message>
    <message id="kvt-921">
        <source>printer %1</source>
        <translation>imprimante %1</translation>
    </message>
    <message id="kvt-922">
        <source>page width of the project; no printer</source>
        <translation>largeur de page du projet; aucune imprimante</translation>
    </message>
    <message id="kvt-32777">
        <source>Change Header Te&amp;xts</source>
        <translation>M&amp;odifier les textes de l'en-tête</translation>
    </message>
    <message id="kvt-32832">
        <source>Show &amp;Header Window</source>
        <translation>Afficher la &amp;fenêtre d'en-tête</translation>
    </message>
    <message id="kvt-32833">
        <source>Hide &amp;Header Window</source>
        <translation>Masquer la &amp;fenêtre d'en-tête</translation>
    </message>
    <message id="kvt-32842">
        <source>&amp;Resize Header</source>
        <translation>Ta&amp;iller l'en-tête</translation>
    </message>
    <message id="kvt-32850">
        <source>&amp;Header Window</source>
        <translation>&amp;Fenêtre d'en-tête</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name></name>
    <message id="kvt-100">
        <source>The workbench could not start its document services.</source>
        <translation>The workbench could not start its document services.</translation>
    </message>
    <message id="kvt-114">
        <source>Sections of this project were changed and are not saved yet.
Abort keeps the project open, Retry asks again whether to save, Ignore closes the project and discards the changes.</source>
        <translation>Sections of this project were changed and are not saved yet.
Abort keeps the project open, Retry asks again whether to save, Ignore closes the project and discards the changes.</translation>
    </message>
    <message id="kvt-144">
        <source>Too many files were selected at once. Select fewer files and try again.</source>
        <translation>Too many files were selected at once. Select fewer files and try again.</translation>
    </message>
    <message id="kvt-155">
        <source>Specification workbench</source>
        <translation>Specification workbench</translation>
    </message>
    <message id="kvt-200">
        <source>Save changes to %1?</source>
        <translation>Save changes to %1?</translation>
    </message>
    <message id="kvt-201">
        <source>Reset every setting of the workbench to its default value?
Folders, options and the window placement are reset; projects are not touched.</source>
        <translation>Reset every setting of the workbench to its default value?
Folders, options and the window placement are reset; projects are not touched.</translation>
    </message>
    <message id="kvt-202">
        <source>Open Project</source>
        <translation>Open Project</translation>
    </message>
    <message id="kvt-203">
        <source>Save Project As</source>
        <translation>Save Project As</translation>
    </message>
    <message id="kvt-204">
        <source>Import Older Project</source>
        <translation>Import Older Project</translation>
    </message>
    <message id="kvt-205">
        <source>Open Master or Section File</source>
        <translation>Open Master or Section File</translation>
    </message>
    <message id="kvt-206">
        <source>Project Files (*.spp)|*.spp|All Files (*.*)|*.*||</source>
        <translation>Project Files (*.spp)|*.spp|All Files (*.*)|*.*||</translation>
    </message>
    <message id="kvt-207">
        <source>Older Project Files (*.prj)|*.prj|All Files (*.*)|*.*||</source>
        <translation>Older Project Files (*.prj)|*.prj|All Files (*.*)|*.*||</translation>
    </message>
    <message id="kvt-208">
        <source>Master/Section Files (*.mas, *.doc, *.kvt, *.zir)|*.mas;*.doc;*.kvt;*.zir|All Files (*.*)|*.*||</source>
        <translation>Master/Section Files (*.mas, *.doc, *.kvt, *.zir)|*.mas;*.doc;*.kvt;*.zir|All Files (*.*)|*.*||</translation>
    </message>
    <message id="kvt-210">
        <source>File: %1</source>
        <translation>File: %1</translation>
    </message>
    <message id="kvt-211">
        <source>The file or its drive is read-only: the project opens, but it cannot be saved in place.</source>
        <translation>The file or its drive is read-only: the project opens, but it cannot be saved in place.</translation>
    </message>
    <message id="kvt-212">
        <source>The file does not exist.</source>
        <translation>The file does not exist.</translation>
    </message>
    <message id="kvt-213">
        <source>The file is not a project file, or it is damaged.</source>
        <translation>The file is not a project file, or it is damaged.</translation>
    </message>
    <message id="kvt-214">
        <source>The file cannot be opened or created (check the folder and its permissions).</source>
        <translation>The file cannot be opened or created (check the folder and its permissions).</translation>
    </message>
    <message id="kvt-215">
        <source>The file could not be read completely.</source>
        <translation>The file could not be read completely.</translation>
    </message>
    <message id="kvt-216">
        <source>The file could not be written (the disk may be full or read-only).</source>
        <translation>The file could not be written (the disk may be full or read-only).</translation>
    </message>
    <message id="kvt-217">
        <source>The project store reported a failure.</source>
        <translation>The project store reported a failure.</translation>
    </message>
    <message id="kvt-218">
        <source>This is a folder, not a project file.</source>
        <translation>This is a folder, not a project file.</translation>
    </message>
    <message id="kvt-220">
        <source>This command is not available in this version yet.</source>
        <translation>This command is not available in this version yet.</translation>
    </message>
    <message id="kvt-221">
        <source>Ready</source>
        <translation>Ready</translation>
    </message>
    <message id="kvt-222">
        <source>Unknown command-line option %1 was ignored.</source>
        <translation>Unknown command-line option %1 was ignored.</translation>
    </message>
    <message id="kvt-223">
        <source>The settings file %1 could not be read; the default settings are used.</source>
        <translation>The settings file %1 could not be read; the default settings are used.</translation>
    </message>
    <message id="kvt-224">
        <source>The settings could not be saved to %1: %2</source>
        <translation>The settings could not be saved to %1: %2</translation>
    </message>
    <message id="kvt-225">
        <source>No program could be started to open %1.</source>
        <translation>No program could be started to open %1.</translation>
    </message>
    <message id="kvt-226">
        <source>%1 no longer exists; it was taken off the recent-file list.</source>
        <translation>%1 no longer exists; it was taken off the recent-file list.</translation>
    </message>
    <message id="kvt-230">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="kvt-231">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="kvt-232">
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message id="kvt-233">
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message id="kvt-234">
        <source>&amp;Abort</source>
        <translation>&amp;Abort</translation>
    </message>
    <message id="kvt-235">
        <source>&amp;Retry</source>
        <translation>&amp;Retry</translation>
    </message>
    <message id="kvt-236">
        <source>&amp;Ignore</source>
        <translation>&amp;Ignore</translation>
    </message>
    <message id="kvt-250">
        <source>User Guide</source>
        <translation>User Guide</translation>
    </message>
    <message id="kvt-252">
        <source>Read-only</source>
        <translation>Read-only</translation>
    </message>
    <message id="kvt-253">
        <source>Locked</source>
        <translation>Locked</translation>
    </message>
    <message id="kvt-254">
        <source>English</source>
        <translation>English</translation>
    </message>
    <message id="kvt-255">
        <source>French</source>
        <translation>French</translation>
    </message>
    <message id="kvt-256">
        <source>%1 sections</source>
        <translation>%1 sections</translation>
    </message>
    <message id="kvt-260">
        <source>Number</source>
        <translation>Number</translation>
    </message>
    <message id="kvt-261">
        <source>Title</source>
        <translation>Title</translation>
    </message>
    <message id="kvt-263">
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message id="kvt-264">
        <source>Project file: %1</source>
        <translation>Project file: %1</translation>
    </message>
    <message id="kvt-265">
        <source>No printer</source>
        <translation>No printer</translation>
    </message>
    <message id="kvt-266">
        <source>Opened %1 from another start of the workbench.</source>
        <translation>Opened %1 from another start of the workbench.</translation>
    </message>
    <message id="kvt-267">
        <source>%1 is not a file and was not opened.</source>
        <translation>%1 is not a file and was not opened.</translation>
    </message>
    <message id="kvt-268">
        <source>Opened %1</source>
        <translation>Opened %1</translation>
    </message>
    <message id="kvt-269">
        <source>Saved %1</source>
        <translation>Saved %1</translation>
    </message>
    <message id="kvt-300">
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message id="kvt-301">
        <source>&amp;Project</source>
        <translation>&amp;Project</translation>
    </message>
    <message id="kvt-302">
        <source>&amp;Tools</source>
        <translation>&amp;Tools</translation>
    </message>
    <message id="kvt-303">
        <source>&amp;Window</source>
        <translation>&amp;Window</translation>
    </message>
    <message id="kvt-304">
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message id="kvt-305">
        <source>Main Toolbar</source>
        <translation>Main Toolbar</translation>
    </message>
    <message id="kvt-310">
        <source>Version %1

A workbench for construction specifiers: projects of specification sections with the history of every section, headers kept in line, exports for the word processor and comparisons with the master.</source>
        <translation>Version %1

A workbench for construction specifiers: projects of specification sections with the history of every section, headers kept in line, exports for the word processor and comparisons with the master.</translation>
    </message>
    <message id="kvt-1001">
        <source>General</source>
        <translation>General</translation>
    </message>
    <message id="kvt-1002">
        <source>Page Format</source>
        <translation>Page Format</translation>
    </message>
    <message id="kvt-1003">
        <source>Paragraph Format</source>
        <translation>Paragraph Format</translation>
    </message>
    <message id="kvt-1004">
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message id="kvt-1005">
        <source>Header</source>
        <translation>Header</translation>
    </message>
    <message id="kvt-1006">
        <source>List of Contents</source>
        <translation>List of Contents</translation>
    </message>
    <message id="kvt-1010">
        <source>&amp;Language:</source>
        <translation>&amp;Language:</translation>
    </message>
    <message id="kvt-1011">
        <source>English</source>
        <translation>English</translation>
    </message>
    <message id="kvt-1012">
        <source>French</source>
        <translation>French</translation>
    </message>
    <message id="kvt-1013">
        <source>Project &amp;name:</source>
        <translation>Project &amp;name:</translation>
    </message>
    <message id="kvt-1014">
        <source>&amp;Reset the Sections&apos; Own Formats...</source>
        <translation>&amp;Reset the Sections&apos; Own Formats...</translation>
    </message>
    <message id="kvt-1015">
        <source>The sections&apos; own formats will be reset when you press OK.</source>
        <translation>The sections&apos; own formats will be reset when you press OK.</translation>
    </message>
    <message id="kvt-1016">
        <source>&amp;Line length (inches):</source>
        <translation>&amp;Line length (inches):</translation>
    </message>
    <message id="kvt-1017">
        <source>Le&amp;ft margin (inches):</source>
        <translation>Le&amp;ft margin (inches):</translation>
    </message>
    <message id="kvt-1018">
        <source>&amp;Right margin (inches):</source>
        <translation>&amp;Right margin (inches):</translation>
    </message>
    <message id="kvt-1019">
        <source>&amp;Top margin (inches):</source>
        <translation>&amp;Top margin (inches):</translation>
    </message>
    <message id="kvt-1020">
        <source>&amp;Bottom margin (inches):</source>
        <translation>&amp;Bottom margin (inches):</translation>
    </message>
    <message id="kvt-1021">
        <source>&amp;English-language format</source>
        <translation>&amp;English-language format</translation>
    </message>
    <message id="kvt-1022">
        <source>Page format &amp;option</source>
        <translation>Page format &amp;option</translation>
    </message>
    <message id="kvt-1023">
        <source>Format value</source>
        <translation>Format value</translation>
    </message>
    <message id="kvt-1024">
        <source>Tab &amp;column</source>
        <translation>Tab &amp;column</translation>
    </message>
    <message id="kvt-1025">
        <source>Kind (&amp;high)</source>
        <translation>Kind (&amp;high)</translation>
    </message>
    <message id="kvt-1026">
        <source>Kind (&amp;low)</source>
        <translation>Kind (&amp;low)</translation>
    </message>
    <message id="kvt-1027">
        <source>La&amp;yout option</source>
        <translation>La&amp;yout option</translation>
    </message>
    <message id="kvt-1028">
        <source>Font &amp;name:</source>
        <translation>Font &amp;name:</translation>
    </message>
    <message id="kvt-1029">
        <source>Character &amp;size (points):</source>
        <translation>Character &amp;size (points):</translation>
    </message>
    <message id="kvt-1030">
        <source>&amp;Choose Font...</source>
        <translation>&amp;Choose Font...</translation>
    </message>
    <message id="kvt-1031">
        <source>Header layout kind</source>
        <translation>Header layout kind</translation>
    </message>
    <message id="kvt-1032">
        <source>&amp;Column style (kind 1)</source>
        <translation>&amp;Column style (kind 1)</translation>
    </message>
    <message id="kvt-1033">
        <source>&amp;Row style (kind 2)</source>
        <translation>&amp;Row style (kind 2)</translation>
    </message>
    <message id="kvt-1034">
        <source>R&amp;eset Layout...</source>
        <translation>R&amp;eset Layout...</translation>
    </message>
    <message id="kvt-1035">
        <source>The layout of this kind will be reset to its default when you press OK.</source>
        <translation>The layout of this kind will be reset to its default when you press OK.</translation>
    </message>
    <message id="kvt-1036">
        <source>&amp;Division titles</source>
        <translation>&amp;Division titles</translation>
    </message>
    <message id="kvt-1037">
        <source>&quot;Division&quot; &amp;prefix</source>
        <translation>&quot;Division&quot; &amp;prefix</translation>
    </message>
    <message id="kvt-1038">
        <source>&amp;Underline the headings</source>
        <translation>&amp;Underline the headings</translation>
    </message>
    <message id="kvt-1039">
        <source>Add the &amp;top file</source>
        <translation>Add the &amp;top file</translation>
    </message>
    <message id="kvt-1040">
        <source>Add the &amp;bottom file</source>
        <translation>Add the &amp;bottom file</translation>
    </message>
    <message id="kvt-1041">
        <source>List of Contents &amp;number:</source>
        <translation>List of Contents &amp;number:</translation>
    </message>
    <message id="kvt-1042">
        <source>Ch&amp;oose Top File...</source>
        <translation>Ch&amp;oose Top File...</translation>
    </message>
    <message id="kvt-1043">
        <source>Choose Botto&amp;m File...</source>
        <translation>Choose Botto&amp;m File...</translation>
    </message>
    <message id="kvt-1044">
        <source>Top file:</source>
        <translation>Top file:</translation>
    </message>
    <message id="kvt-1045">
        <source>Bottom file:</source>
        <translation>Bottom file:</translation>
    </message>
    <message id="kvt-1050">
        <source>Choose the Top File of the List of Contents</source>
        <translation>Choose the Top File of the List of Contents</translation>
    </message>
    <message id="kvt-1051">
        <source>Choose the Bottom File of the List of Contents</source>
        <translation>Choose the Bottom File of the List of Contents</translation>
    </message>
    <message id="kvt-1052">
        <source>Text Files (*.txt)|*.txt|All Files (*)|*||</source>
        <translation>Text Files (*.txt)|*.txt|All Files (*)|*||</translation>
    </message>
    <message id="kvt-1053">
        <source>%1 could not be read, so it was not taken.</source>
        <translation>%1 could not be read, so it was not taken.</translation>
    </message>
    <message id="kvt-1054">
        <source>%1 is larger than %2 bytes, the most a top file of the List of Contents may have. It was not taken: choose a shorter file.</source>
        <translation>%1 is larger than %2 bytes, the most a top file of the List of Contents may have. It was not taken: choose a shorter file.</translation>
    </message>
    <message id="kvt-1055">
        <source>%1 is larger than %2 bytes, the most a bottom file of the List of Contents may have. It was not taken: choose a shorter file.</source>
        <translation>%1 is larger than %2 bytes, the most a bottom file of the List of Contents may have. It was not taken: choose a shorter file.</translation>
    </message>
    <message id="kvt-1056">
        <source>The value of &quot;%1&quot; is not accepted: type a number from %2.</source>
        <translation>The value of &quot;%1&quot; is not accepted: type a number from %2.</translation>
    </message>
    <message id="kvt-1060">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="kvt-1061">
        <source>Project</source>
        <translation>Project</translation>
    </message>
    <message id="kvt-1062">
        <source>List and Tree</source>
        <translation>List and Tree</translation>
    </message>
    <message id="kvt-1063">
        <source>Section Viewer</source>
        <translation>Section Viewer</translation>
    </message>
    <message id="kvt-1064">
        <source>Section Editor</source>
        <translation>Section Editor</translation>
    </message>
    <message id="kvt-1065">
        <source>&amp;Open the last project at start-up</source>
        <translation>&amp;Open the last project at start-up</translation>
    </message>
    <message id="kvt-1066">
        <source>Open project windows &amp;maximised</source>
        <translation>Open project windows &amp;maximised</translation>
    </message>
    <message id="kvt-1067">
        <source>Interface &amp;language:</source>
        <translation>Interface &amp;language:</translation>
    </message>
    <message id="kvt-1068">
        <source>The interface language changes the next time the workbench starts.</source>
        <translation>The interface language changes the next time the workbench starts.</translation>
    </message>
    <message id="kvt-1069">
        <source>New project &amp;language:</source>
        <translation>New project &amp;language:</translation>
    </message>
    <message id="kvt-1070">
        <source>New project &amp;header layout:</source>
        <translation>New project &amp;header layout:</translation>
    </message>
    <message id="kvt-1071">
        <source>Column style</source>
        <translation>Column style</translation>
    </message>
    <message id="kvt-1072">
        <source>Row style</source>
        <translation>Row style</translation>
    </message>
    <message id="kvt-1073">
        <source>None</source>
        <translation>None</translation>
    </message>
    <message id="kvt-1074">
        <source>Default &amp;filter of structured masters:</source>
        <translation>Default &amp;filter of structured masters:</translation>
    </message>
    <message id="kvt-1075">
        <source>&amp;Print all separator pages</source>
        <translation>&amp;Print all separator pages</translation>
    </message>
    <message id="kvt-1076">
        <source>Open the header &amp;window with a project</source>
        <translation>Open the header &amp;window with a project</translation>
    </message>
    <message id="kvt-1077">
        <source>&amp;Status bar describes the header layout of:</source>
        <translation>&amp;Status bar describes the header layout of:</translation>
    </message>
    <message id="kvt-1078">
        <source>The project (Prj)</source>
        <translation>The project (Prj)</translation>
    </message>
    <message id="kvt-1079">
        <source>The selected section (Sec)</source>
        <translation>The selected section (Sec)</translation>
    </message>
    <message id="kvt-1080">
        <source>Project &amp;editor:</source>
        <translation>Project &amp;editor:</translation>
    </message>
    <message id="kvt-1081">
        <source>Section editor</source>
        <translation>Section editor</translation>
    </message>
    <message id="kvt-1082">
        <source>Word processor</source>
        <translation>Word processor</translation>
    </message>
    <message id="kvt-1083">
        <source>Print through the document&apos;s program</source>
        <translation>Print through the document&apos;s program</translation>
    </message>
    <message id="kvt-1084">
        <source>Show &amp;retired sections</source>
        <translation>Show &amp;retired sections</translation>
    </message>
    <message id="kvt-1085">
        <source>The list &amp;follows the tree</source>
        <translation>The list &amp;follows the tree</translation>
    </message>
    <message id="kvt-1086">
        <source>The tree follows the &amp;list</source>
        <translation>The tree follows the &amp;list</translation>
    </message>
    <message id="kvt-1087">
        <source>Fill the &amp;division tree</source>
        <translation>Fill the &amp;division tree</translation>
    </message>
    <message id="kvt-1088">
        <source>Show &amp;imported sections</source>
        <translation>Show &amp;imported sections</translation>
    </message>
    <message id="kvt-1089">
        <source>&amp;Protect imported sections from changes</source>
        <translation>&amp;Protect imported sections from changes</translation>
    </message>
    <message id="kvt-1090">
        <source>Default view &amp;language:</source>
        <translation>Default view &amp;language:</translation>
    </message>
    <message id="kvt-1091">
        <source>Show sections for &amp;translation</source>
        <translation>Show sections for &amp;translation</translation>
    </message>
    <message id="kvt-1092">
        <source>&amp;Fit the text in the window</source>
        <translation>&amp;Fit the text in the window</translation>
    </message>
    <message id="kvt-1093">
        <source>Open editor windows full si&amp;ze</source>
        <translation>Open editor windows full si&amp;ze</translation>
    </message>
    <message id="kvt-1094">
        <source>Show the &amp;icon bar</source>
        <translation>Show the &amp;icon bar</translation>
    </message>
    <message id="kvt-1095">
        <source>Print the floating f&amp;ooter</source>
        <translation>Print the floating f&amp;ooter</translation>
    </message>
    <message id="kvt-1096">
        <source>&amp;Suppress repagination on save</source>
        <translation>&amp;Suppress repagination on save</translation>
    </message>
    <message id="kvt-32771">
        <source>&amp;New Project</source>
        <translation>&amp;New Project</translation>
    </message>
    <message id="kvt-32772">
        <source>&amp;Open Project...</source>
        <translation>&amp;Open Project...</translation>
    </message>
    <message id="kvt-32775">
        <source>Add External E&amp;ntry...</source>
        <translation>Add External E&amp;ntry...</translation>
    </message>
    <message id="kvt-32779">
        <source>Project &amp;Properties...</source>
        <translation>Project &amp;Properties...</translation>
    </message>
    <message id="kvt-32791">
        <source>Open Section &amp;File...</source>
        <translation>Open Section &amp;File...</translation>
    </message>
    <message id="kvt-32792">
        <source>New S&amp;ection</source>
        <translation>New S&amp;ection</translation>
    </message>
    <message id="kvt-32794">
        <source>&amp;Import Older Project...</source>
        <translation>&amp;Import Older Project...</translation>
    </message>
    <message id="kvt-32810">
        <source>&amp;Preferences...</source>
        <translation>&amp;Preferences...</translation>
    </message>
    <message id="kvt-32813">
        <source>C&amp;lear Recent Files</source>
        <translation>C&amp;lear Recent Files</translation>
    </message>
    <message id="kvt-32818">
        <source>Add &amp;Word-Processor Documents...</source>
        <translation>Add &amp;Word-Processor Documents...</translation>
    </message>
    <message id="kvt-32819">
        <source>Add &amp;Master Files...</source>
        <translation>Add &amp;Master Files...</translation>
    </message>
    <message id="kvt-32826">
        <source>&amp;Division Titles</source>
        <translation>&amp;Division Titles</translation>
    </message>
    <message id="kvt-32827">
        <source>&amp;Reset Settings...</source>
        <translation>&amp;Reset Settings...</translation>
    </message>
    <message id="kvt-32828">
        <source>New &amp;Header</source>
        <translation>New &amp;Header</translation>
    </message>
    <message id="kvt-32829">
        <source>&amp;Open Header</source>
        <translation>&amp;Open Header</translation>
    </message>
    <message id="kvt-32843">
        <source>Older &amp;English Help</source>
        <translation>Older &amp;English Help</translation>
    </message>
    <message id="kvt-32844">
        <source>Older &amp;French Help</source>
        <translation>Older &amp;French Help</translation>
    </message>
    <message id="kvt-32849">
        <source>Open &amp;Demonstration Project</source>
        <translation>Open &amp;Demonstration Project</translation>
    </message>
    <message id="kvt-57344">
        <source>KVT-Edit Professional</source>
        <translation>KVT-Edit Professional</translation>
    </message>
    <message id="kvt-57348">
        <source>Add Master Files to the Project</source>
        <translation>Add Master Files to the Project</translation>
    </message>
    <message id="kvt-57349">
        <source>Add Word-Processor Documents to the Project</source>
        <translation>Add Word-Processor Documents to the Project</translation>
    </message>
    <message id="kvt-57602">
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
    <message id="kvt-57603">
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message id="kvt-57604">
        <source>Save &amp;As...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message id="kvt-57606">
        <source>P&amp;rint Setup...</source>
        <translation>P&amp;rint Setup...</translation>
    </message>
    <message id="kvt-57650">
        <source>&amp;Cascade</source>
        <translation>&amp;Cascade</translation>
    </message>
    <message id="kvt-57651">
        <source>&amp;Tile</source>
        <translation>&amp;Tile</translation>
    </message>
    <message id="kvt-57664">
        <source>&amp;About KVT-Edit Professional</source>
        <translation>&amp;About KVT-Edit Professional</translation>
    </message>
    <message id="kvt-57665">
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message id="kvt-57667">
        <source>&amp;User Guide</source>
        <translation>&amp;User Guide</translation>
    </message>
    <message id="kvt-57670">
        <source>&amp;Getting Started</source>
        <translation>&amp;Getting Started</translation>
    </message>
    <message id="kvt-153">
        <source>%1 selected</source>
        <translation>%1 selected</translation>
    </message>
    <message id="kvt-270">
        <source>Section %1 cannot be opened for editing yet: opening sections in the section editor is not available in this version.</source>
        <translation>Section %1 cannot be opened for editing yet: opening sections in the section editor is not available in this version.</translation>
    </message>
    <message id="kvt-271">
        <source>Open in &amp;Browser</source>
        <translation>Open in &amp;Browser</translation>
    </message>
    <message id="kvt-272">
        <source>The comparison of section %1 could not be shown (error=%2).</source>
        <translation>The comparison of section %1 could not be shown (error=%2).</translation>
    </message>
    <message id="kvt-273">
        <source>Comparison with the master</source>
        <translation>Comparison with the master</translation>
    </message>
    <message id="kvt-32788">
        <source>&amp;Open Section</source>
        <translation>&amp;Open Section</translation>
    </message>
    <message id="kvt-32789">
        <source>Open in &amp;English</source>
        <translation>Open in &amp;English</translation>
    </message>
    <message id="kvt-32790">
        <source>Open in Fre&amp;nch</source>
        <translation>Open in Fre&amp;nch</translation>
    </message>
    <message id="kvt-32793">
        <source>&amp;Restore Section</source>
        <translation>&amp;Restore Section</translation>
    </message>
    <message id="kvt-32812">
        <source>Open or &amp;Close Section</source>
        <translation>Open or &amp;Close Section</translation>
    </message>
    <message id="kvt-32821">
        <source>Open in the &amp;Other Language</source>
        <translation>Open in the &amp;Other Language</translation>
    </message>
    <message id="kvt-32801">
        <source>&amp;Print Section</source>
        <translation>&amp;Print Section</translation>
    </message>
    <message id="kvt-32835">
        <source>Print &amp;First Page</source>
        <translation>Print &amp;First Page</translation>
    </message>
    <message id="kvt-32836">
        <source>Print &amp;with Options...</source>
        <translation>Print &amp;with Options...</translation>
    </message>
    <message id="kvt-32823">
        <source>&amp;Remove Section</source>
        <translation>&amp;Remove Section</translation>
    </message>
    <message id="kvt-140">
        <source>The section is already open in the section editor.</source>
        <translation>The section is already open in the section editor.</translation>
    </message>
    <message id="kvt-141">
        <source>The section editor did not answer. The section stays open: close it from the list to keep or discard it.</source>
        <translation>The section editor did not answer. The section stays open: close it from the list to keep or discard it.</translation>
    </message>
    <message id="kvt-142">
        <source>The open section had no editor window: it was taken as edited and closed.</source>
        <translation>The open section had no editor window: it was taken as edited and closed.</translation>
    </message>
    <message id="kvt-143">
        <source>The section is removed: restore it before opening it.</source>
        <translation>The section is removed: restore it before opening it.</translation>
    </message>
    <message id="kvt-146">
        <source>Remove this structured master from the project?</source>
        <translation>Remove this structured master from the project?</translation>
    </message>
    <message id="kvt-173">
        <source>The section number is not valid: give at most 5 characters starting with a number from 1 to 17999 (for example 01355).</source>
        <translation>The section number is not valid: give at most 5 characters starting with a number from 1 to 17999 (for example 01355).</translation>
    </message>
    <message id="kvt-174">
        <source>This external entry has no linked file to open.</source>
        <translation>This external entry has no linked file to open.</translation>
    </message>
    <message id="kvt-177">
        <source>This structured master already has its filtered version: open that version.</source>
        <translation>This structured master already has its filtered version: open that version.</translation>
    </message>
    <message id="kvt-276">
        <source>&amp;Keep all text</source>
        <translation>&amp;Keep all text</translation>
    </message>
    <message id="kvt-277">
        <source>Pri&amp;vate version (leave out what is marked public only)</source>
        <translation>Pri&amp;vate version (leave out what is marked public only)</translation>
    </message>
    <message id="kvt-278">
        <source>P&amp;ublic version (leave out what is marked private only)</source>
        <translation>P&amp;ublic version (leave out what is marked private only)</translation>
    </message>
    <message id="kvt-279">
        <source>Section %1 could not be opened: the section editor could not be started (%2).</source>
        <translation>Section %1 could not be opened: the section editor could not be started (%2).</translation>
    </message>
    <message id="kvt-306">
        <source>&amp;Section</source>
        <translation>&amp;Section</translation>
    </message>
    <message id="kvt-307">
        <source>E&amp;ditor Operations</source>
        <translation>E&amp;ditor Operations</translation>
    </message>
    <message id="kvt-32839">
        <source>Refres&amp;h List</source>
        <translation>Refres&amp;h List</translation>
    </message>
    <message id="kvt-32800">
        <source>Global &amp;Replace</source>
        <translation>Global &amp;Replace</translation>
    </message>
    <message id="kvt-32797">
        <source>Update &amp;Standards</source>
        <translation>Update &amp;Standards</translation>
    </message>
    <message id="kvt-32798">
        <source>Spell &amp;Check</source>
        <translation>Spell &amp;Check</translation>
    </message>
    <message id="kvt-32802">
        <source>Drop Specifier's No&amp;tes</source>
        <translation>Drop Specifier's No&amp;tes</translation>
    </message>
    <message id="kvt-32803">
        <source>Drop &amp;Options</source>
        <translation>Drop &amp;Options</translation>
    </message>
    <message id="kvt-32804">
        <source>Re&amp;format</source>
        <translation>Re&amp;format</translation>
    </message>
    <message id="kvt-32805">
        <source>Renu&amp;mber</source>
        <translation>Renu&amp;mber</translation>
    </message>
    <message id="kvt-32806">
        <source>Separate (&amp;Yes)</source>
        <translation>Separate (&amp;Yes)</translation>
    </message>
    <message id="kvt-32808">
        <source>Separate (&amp;No)</source>
        <translation>Separate (&amp;No)</translation>
    </message>
    <message id="kvt-32807">
        <source>&amp;Unseparate</source>
        <translation>&amp;Unseparate</translation>
    </message>
    <message id="kvt-32809">
        <source>Run &amp;without Command</source>
        <translation>Run &amp;without Command</translation>
    </message>
    <message id="kvt-32785">
        <source>Print the Pro&amp;ject...</source>
        <translation>Print the Pro&amp;ject...</translation>
    </message>
    <message id="kvt-280">
        <source>Printing the Project</source>
        <translation>Printing the Project</translation>
    </message>
    <message id="kvt-281">
        <source>Print Options</source>
        <translation>Print Options</translation>
    </message>
    <message id="kvt-282">
        <source>&amp;All pages</source>
        <translation>&amp;All pages</translation>
    </message>
    <message id="kvt-283">
        <source>Pages f&amp;rom</source>
        <translation>Pages f&amp;rom</translation>
    </message>
    <message id="kvt-284">
        <source>&amp;to</source>
        <translation>&amp;to</translation>
    </message>
    <message id="kvt-285">
        <source>Print the floating &amp;footer</source>
        <translation>Print the floating &amp;footer</translation>
    </message>
    <message id="kvt-286">
        <source>Print &amp;separator pages</source>
        <translation>Print &amp;separator pages</translation>
    </message>
    <message id="kvt-287">
        <source>&amp;Edited sections only</source>
        <translation>&amp;Edited sections only</translation>
    </message>
    <message id="kvt-288">
        <source>All sect&amp;ions</source>
        <translation>All sect&amp;ions</translation>
    </message>
    <message id="kvt-289">
        <source>Include e&amp;xternal documents</source>
        <translation>Include e&amp;xternal documents</translation>
    </message>
    <message id="kvt-290">
        <source>&amp;Wait after printing (seconds):</source>
        <translation>&amp;Wait after printing (seconds):</translation>
    </message>
    <message id="kvt-291">
        <source>%1 could not be opened for editing (error=%2).</source>
        <translation>%1 could not be opened for editing (error=%2).</translation>
    </message>
    <message id="kvt-292">
        <source>The edited section could not be written back to %1 (error=%2). It is kept in the open project: save the project under a name of your choice to keep it.</source>
        <translation>The edited section could not be written back to %1 (error=%2). It is kept in the open project: save the project under a name of your choice to keep it.</translation>
    </message>
    <message id="kvt-308">
        <source>Ow&amp;n Format</source>
        <translation>Ow&amp;n Format</translation>
    </message>
    <message id="kvt-32853">
        <source>Document &amp;Width</source>
        <translation>Document &amp;Width</translation>
    </message>
    <message id="kvt-32854">
        <source>&amp;Font</source>
        <translation>&amp;Font</translation>
    </message>
    <message id="kvt-32855">
        <source>Font &amp;Size</source>
        <translation>Font &amp;Size</translation>
    </message>
    <message id="kvt-32856">
        <source>&amp;Layout Option</source>
        <translation>&amp;Layout Option</translation>
    </message>
    <message id="kvt-32857">
        <source>&amp;Tabs</source>
        <translation>&amp;Tabs</translation>
    </message>
    <message id="kvt-32852">
        <source>&amp;Reset to the Project's Format</source>
        <translation>&amp;Reset to the Project's Format</translation>
    </message>
    <message id="kvt-293">
        <source>The external document could not be written to %1 (%2).</source>
        <translation>The external document could not be written to %1 (%2).</translation>
    </message>
    <message id="kvt-294">
        <source>Sections cannot be edited in the word processor in this version. Set the project editor back to the section editor (DefaultProjectEditor 0 in the settings) to edit sections.</source>
        <translation>Sections cannot be edited in the word processor in this version. Set the project editor back to the section editor (DefaultProjectEditor 0 in the settings) to edit sections.</translation>
    </message>
    <message id="kvt-151">
        <source>The List of Contents is up to date: its text has not changed, so no new version was stored.</source>
        <translation>The List of Contents is up to date: its text has not changed, so no new version was stored.</translation>
    </message>
    <message id="kvt-169">
        <source>The top file is too long for the List of Contents: only its first %1 lines were taken.</source>
        <translation>The top file is too long for the List of Contents: only its first %1 lines were taken.</translation>
    </message>
    <message id="kvt-170">
        <source>The bottom file adds %1 lines to the List of Contents. Check that the List of Contents still reads well.</source>
        <translation>The bottom file adds %1 lines to the List of Contents. Check that the List of Contents still reads well.</translation>
    </message>
    <message id="kvt-171">
        <source>Reset the header layout of this kind to its default?
The layout is reset when you press OK on the properties.</source>
        <translation>Reset the header layout of this kind to its default?
The layout is reset when you press OK on the properties.</translation>
    </message>
    <message id="kvt-172">
        <source>Reset the own format settings of every section to the project&apos;s format?
Sections whose line length, font, character size, layout option or tabs were changed in the editor take the project&apos;s values again when you press OK on the properties.</source>
        <translation>Reset the own format settings of every section to the project&apos;s format?
Sections whose line length, font, character size, layout option or tabs were changed in the editor take the project&apos;s values again when you press OK on the properties.</translation>
    </message>
    <message id="kvt-295">
        <source>No List of Contents was built: no editable section of the project has a header block to take the project name and date from.</source>
        <translation>No List of Contents was built: no editable section of the project has a header block to take the project name and date from.</translation>
    </message>
    <message id="kvt-296">
        <source>The division titles database could not be read (%1). The List of Contents is built without division titles.</source>
        <translation>The division titles database could not be read (%1). The List of Contents is built without division titles.</translation>
    </message>
    <message id="kvt-297">
        <source>This project has no List of Contents yet. Build it with List of Contents in the Project menu.</source>
        <translation>This project has no List of Contents yet. Build it with List of Contents in the Project menu.</translation>
    </message>
    <message id="kvt-298">
        <source>The List of Contents of this project could not be read (error=%1).</source>
        <translation>The List of Contents of this project could not be read (error=%1).</translation>
    </message>
    <message id="kvt-299">
        <source>The List of Contents is up to date with the project.</source>
        <translation>The List of Contents is up to date with the project.</translation>
    </message>
    <message id="kvt-311">
        <source>The List of Contents no longer matches the project. Build it again to bring it up to date.</source>
        <translation>The List of Contents no longer matches the project. Build it again to bring it up to date.</translation>
    </message>
    <message id="kvt-312">
        <source>%1 (%2) is listed, but the project no longer has it.</source>
        <translation>%1 (%2) is listed, but the project no longer has it.</translation>
    </message>
    <message id="kvt-313">
        <source>%1 (%2) is in the project, but not listed.</source>
        <translation>%1 (%2) is in the project, but not listed.</translation>
    </message>
    <message id="kvt-314">
        <source>%1 is listed with %2 pages; it has %3 now.</source>
        <translation>%1 is listed with %2 pages; it has %3 now.</translation>
    </message>
    <message id="kvt-315">
        <source>%1 is listed as &quot;%2&quot;; its title is &quot;%3&quot; now.</source>
        <translation>%1 is listed as &quot;%2&quot;; its title is &quot;%3&quot; now.</translation>
    </message>
    <message id="kvt-316">
        <source>The division titles database could not be read (%1).</source>
        <translation>The division titles database could not be read (%1).</translation>
    </message>
    <message id="kvt-165">
        <source>The section file %1 is found neither in its own folder nor beside the older project's list file, so it is not imported.
OK imports the other sections; Cancel stops the import.</source>
        <translation>The section file %1 is found neither in its own folder nor beside the older project's list file, so it is not imported.
OK imports the other sections; Cancel stops the import.</translation>
    </message>
    <message id="kvt-166">
        <source>The section file %1 could not be imported (error=%2): it is empty or cannot be read.</source>
        <translation>The section file %1 could not be imported (error=%2): it is empty or cannot be read.</translation>
    </message>
    <message id="kvt-320">
        <source>The older project's list file ends inside a record: it is damaged or is not a list file.</source>
        <translation>The older project's list file ends inside a record: it is damaged or is not a list file.</translation>
    </message>
    <message id="kvt-321">
        <source>The older project lists more sections than a project can hold (1024).</source>
        <translation>The older project lists more sections than a project can hold (1024).</translation>
    </message>
    <message id="kvt-322">
        <source>Record %1 of the older project's list file has a section number above 99999.</source>
        <translation>Record %1 of the older project's list file has a section number above 99999.</translation>
    </message>
    <message id="kvt-323">
        <source>Record %1 of the older project's list file has a title longer than 79 characters.</source>
        <translation>Record %1 of the older project's list file has a title longer than 79 characters.</translation>
    </message>
    <message id="kvt-324">
        <source>A record of the older project's resource file runs past the end of the file.</source>
        <translation>A record of the older project's resource file runs past the end of the file.</translation>
    </message>
    <message id="kvt-325">
        <source>The older project's resource file holds a record of an unknown kind.</source>
        <translation>The older project's resource file holds a record of an unknown kind.</translation>
    </message>
    <message id="kvt-326">
        <source>The header record of the older project's resource file is shorter than 32 bytes.</source>
        <translation>The header record of the older project's resource file is shorter than 32 bytes.</translation>
    </message>
    <message id="kvt-327">
        <source>The header record of the older project's resource file places a field outside 10 lines and 160 columns.</source>
        <translation>The header record of the older project's resource file places a field outside 10 lines and 160 columns.</translation>
    </message>
    <message id="kvt-800">
        <source>Section %1 is open in Writer. Save it there and close Writer to store it as a new version.</source>
        <translation>Section %1 is open in Writer. Save it there and close Writer to store it as a new version.</translation>
    </message>
    <message id="kvt-801">
        <source>Section %1 could not be given to Writer (%2). The section is unchanged.</source>
        <translation>Section %1 could not be given to Writer (%2). The section is unchanged.</translation>
    </message>
    <message id="kvt-802">
        <source>Section %1 was not changed in Writer: no new version was stored.</source>
        <translation>Section %1 was not changed in Writer: no new version was stored.</translation>
    </message>
    <message id="kvt-803">
        <source>What Writer saved of section %1 could not be read back (%2), so no new version was stored. Writer's document is kept as %3.</source>
        <translation>What Writer saved of section %1 could not be read back (%2), so no new version was stored. Writer's document is kept as %3.</translation>
    </message>
    <message id="kvt-804">
        <source>Writer ended unexpectedly (%2) while it had section %1 open. What was last saved in Writer is kept; changes not saved there are lost.</source>
        <translation>Writer ended unexpectedly (%2) while it had section %1 open. What was last saved in Writer is kept; changes not saved there are lost.</translation>
    </message>
    <message id="kvt-805">
        <source>Section %1 came back from Writer and was stored as a new version.</source>
        <translation>Section %1 came back from Writer and was stored as a new version.</translation>
    </message>
    <message id="kvt-154">
        <source>%1 section versions are ready to copy: click an empty part of another project's section list to copy them there, or click a row to stop.</source>
        <translation>%1 section versions are ready to copy: click an empty part of another project's section list to copy them there, or click a row to stop.</translation>
    </message>
    <message id="kvt-156">
        <source>%1 files were exported to %2.</source>
        <translation>%1 files were exported to %2.</translation>
    </message>
    <message id="kvt-167">
        <source>No section matches the export's choices (%1 to export). Nothing was written.</source>
        <translation>No section matches the export's choices (%1 to export). Nothing was written.</translation>
    </message>
    <message id="kvt-175">
        <source>The section was exported to %1.</source>
        <translation>The section was exported to %1.</translation>
    </message>
    <message id="kvt-176">
        <source>These files exist already in %1:
%2

Replace them with the new export?</source>
        <translation>These files exist already in %1:
%2

Replace them with the new export?</translation>
    </message>
    <message id="kvt-600">
        <source>E&amp;xternal File...</source>
        <translation>E&amp;xternal File...</translation>
    </message>
    <message id="kvt-601">
        <source>Export All Sections</source>
        <translation>Export All Sections</translation>
    </message>
    <message id="kvt-602">
        <source>Versions</source>
        <translation>Versions</translation>
    </message>
    <message id="kvt-603">
        <source>&amp;This version only</source>
        <translation>&amp;This version only</translation>
    </message>
    <message id="kvt-604">
        <source>This version and the &amp;first version of its history</source>
        <translation>This version and the &amp;first version of its history</translation>
    </message>
    <message id="kvt-605">
        <source>The &amp;working version and every version it was saved from</source>
        <translation>The &amp;working version and every version it was saved from</translation>
    </message>
    <message id="kvt-606">
        <source>Sections</source>
        <translation>Sections</translation>
    </message>
    <message id="kvt-607">
        <source>&amp;Edited sections only</source>
        <translation>&amp;Edited sections only</translation>
    </message>
    <message id="kvt-608">
        <source>&amp;All sections</source>
        <translation>&amp;All sections</translation>
    </message>
    <message id="kvt-609">
        <source>&amp;Mirror margins on facing pages</source>
        <translation>&amp;Mirror margins on facing pages</translation>
    </message>
    <message id="kvt-610">
        <source>Include e&amp;xternal documents</source>
        <translation>Include e&amp;xternal documents</translation>
    </message>
    <message id="kvt-611">
        <source>Document format</source>
        <translation>Document format</translation>
    </message>
    <message id="kvt-612">
        <source>&amp;RTF document</source>
        <translation>&amp;RTF document</translation>
    </message>
    <message id="kvt-613">
        <source>&amp;PDF document</source>
        <translation>&amp;PDF document</translation>
    </message>
    <message id="kvt-614">
        <source>Word document (.&amp;docx)</source>
        <translation>Word document (.&amp;docx)</translation>
    </message>
    <message id="kvt-615">
        <source>Copy Sections to Another Project</source>
        <translation>Copy Sections to Another Project</translation>
    </message>
    <message id="kvt-616">
        <source>Include &amp;structured masters</source>
        <translation>Include &amp;structured masters</translation>
    </message>
    <message id="kvt-617">
        <source>Header layout</source>
        <translation>Header layout</translation>
    </message>
    <message id="kvt-618">
        <source>&amp;Copy the header layout</source>
        <translation>&amp;Copy the header layout</translation>
    </message>
    <message id="kvt-619">
        <source>&amp;Keep the target project's header layout</source>
        <translation>&amp;Keep the target project's header layout</translation>
    </message>
    <message id="kvt-620">
        <source>Page format</source>
        <translation>Page format</translation>
    </message>
    <message id="kvt-621">
        <source>Co&amp;py the page format</source>
        <translation>Co&amp;py the page format</translation>
    </message>
    <message id="kvt-622">
        <source>Keep the target project's page f&amp;ormat</source>
        <translation>Keep the target project's page f&amp;ormat</translation>
    </message>
    <message id="kvt-623">
        <source>Cop&amp;y to:</source>
        <translation>Cop&amp;y to:</translation>
    </message>
    <message id="kvt-624">
        <source>The project window I click next (drag)</source>
        <translation>The project window I click next (drag)</translation>
    </message>
    <message id="kvt-625">
        <source>Exporting Sections</source>
        <translation>Exporting Sections</translation>
    </message>
    <message id="kvt-626">
        <source>The export was cancelled: %1 files were written to %2; the sections after them were not exported.</source>
        <translation>The export was cancelled: %1 files were written to %2; the sections after them were not exported.</translation>
    </message>
    <message id="kvt-627">
        <source>The sections cannot be copied: their project (%1) was closed after they were chosen. Nothing was copied; open the project again and choose the sections once more.</source>
        <translation>The sections cannot be copied: their project (%1) was closed after they were chosen. Nothing was copied; open the project again and choose the sections once more.</translation>
    </message>
    <message id="kvt-628">
        <source>%1 section versions copied into %2.</source>
        <translation>%1 section versions copied into %2.</translation>
    </message>
    <message id="kvt-629">
        <source>Copying ended; nothing was copied.</source>
        <translation>Copying ended; nothing was copied.</translation>
    </message>
    <message id="kvt-630">
        <source>None of the selected sections can be copied (open or replaced versions are not copied).</source>
        <translation>None of the selected sections can be copied (open or replaced versions are not copied).</translation>
    </message>
    <message id="kvt-631">
        <source>The sections are already in this project; copying ended without copying anything.</source>
        <translation>The sections are already in this project; copying ended without copying anything.</translation>
    </message>
    <message id="kvt-632">
        <source>LibreOffice could not make the %1 document: %2</source>
        <translation>LibreOffice could not make the %1 document: %2</translation>
    </message>
    <message id="kvt-633">
        <source>The folder does not exist.</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message id="kvt-634">
        <source>This is not a folder.</source>
        <translation>This is not a folder.</translation>
    </message>
    <message id="kvt-635">
        <source>The folder cannot be written (no permission, or a read-only drive).</source>
        <translation>The folder cannot be written (no permission, or a read-only drive).</translation>
    </message>
    <message id="kvt-636">
        <source>The disk is full.</source>
        <translation>The disk is full.</translation>
    </message>
    <message id="kvt-637">
        <source>The file could not be written.</source>
        <translation>The file could not be written.</translation>
    </message>
    <message id="kvt-638">
        <source>The section has no text to export.</source>
        <translation>The section has no text to export.</translation>
    </message>
    <message id="kvt-639">
        <source>The section is open in the section editor.</source>
        <translation>The section is open in the section editor.</translation>
    </message>
    <message id="kvt-640">
        <source>The project store reported error %1.</source>
        <translation>The project store reported error %1.</translation>
    </message>
    <message id="kvt-641">
        <source>LibreOffice (soffice) is needed for PDF and Word documents and was not found.</source>
        <translation>LibreOffice (soffice) is needed for PDF and Word documents and was not found.</translation>
    </message>
    <message id="kvt-642">
        <source>Which versions of each section go: only the one listed, also the first version of its history, or every version it was saved from.</source>
        <translation>Which versions of each section go: only the one listed, also the first version of its history, or every version it was saved from.</translation>
    </message>
    <message id="kvt-643">
        <source>Only sections edited in this project, or every section of the project.</source>
        <translation>Only sections edited in this project, or every section of the project.</translation>
    </message>
    <message id="kvt-644">
        <source>RTF for the word processor, or PDF and Word documents made from it by LibreOffice.</source>
        <translation>RTF for the word processor, or PDF and Word documents made from it by LibreOffice.</translation>
    </message>
    <message id="kvt-645">
        <source>Lays the documents out for printing on both sides of the page.</source>
        <translation>Lays the documents out for printing on both sides of the page.</translation>
    </message>
    <message id="kvt-646">
        <source>Also writes the linked documents of external entries marked for export, under their own names.</source>
        <translation>Also writes the linked documents of external entries marked for export, under their own names.</translation>
    </message>
    <message id="kvt-647">
        <source>Also copies structured (SGML) masters that the chosen versions come from.</source>
        <translation>Also copies structured (SGML) masters that the chosen versions come from.</translation>
    </message>
    <message id="kvt-648">
        <source>Whether the target project takes this project's header layout.</source>
        <translation>Whether the target project takes this project's header layout.</translation>
    </message>
    <message id="kvt-649">
        <source>Whether the target project takes this project's margins, options and paragraph format.</source>
        <translation>Whether the target project takes this project's margins, options and paragraph format.</translation>
    </message>
    <message id="kvt-650">
        <source>Drag the sections to a project window, or copy them at once into one of the other open projects.</source>
        <translation>Drag the sections to a project window, or copy them at once into one of the other open projects.</translation>
    </message>
    <message id="kvt-655">
        <source>The export to %1 failed.
%2</source>
        <translation>The export to %1 failed.
%2</translation>
    </message>
    <message id="kvt-32824">
        <source>&amp;Export as Word-Processor Document...</source>
        <translation>&amp;Export as Word-Processor Document...</translation>
    </message>
    <message id="kvt-32830">
        <source>Cop&amp;y to Another Project...</source>
        <translation>Cop&amp;y to Another Project...</translation>
    </message>
    <message id="kvt-32837">
        <source>Export All as Section &amp;Text...</source>
        <translation>Export All as Section &amp;Text...</translation>
    </message>
    <message id="kvt-32838">
        <source>&amp;Export All as Word-Processor Documents...</source>
        <translation>&amp;Export All as Word-Processor Documents...</translation>
    </message>
    <message id="kvt-32847">
        <source>Export Sec&amp;tion...</source>
        <translation>Export Sec&amp;tion...</translation>
    </message>
    <message id="kvt-700">
        <source>Standards cited in PART 1:</source>
        <translation>Standards cited in PART 1:</translation>
    </message>
    <message id="kvt-701">
        <source>Citations of standards:</source>
        <translation>Citations of standards:</translation>
    </message>
    <message id="kvt-702">
        <source>Standards cited:</source>
        <translation>Standards cited:</translation>
    </message>
    <message id="kvt-703">
        <source>Sections referenced in PART 1:</source>
        <translation>Sections referenced in PART 1:</translation>
    </message>
    <message id="kvt-704">
        <source>References to sections:</source>
        <translation>References to sections:</translation>
    </message>
    <message id="kvt-705">
        <source>Sections referenced:</source>
        <translation>Sections referenced:</translation>
    </message>
    <message id="kvt-706">
        <source>Text to keep</source>
        <translation>Text to keep</translation>
    </message>
    <message id="kvt-707">
        <source>&amp;Standards...</source>
        <translation>&amp;Standards...</translation>
    </message>
    <message id="kvt-708">
        <source>Section &amp;References...</source>
        <translation>Section &amp;References...</translation>
    </message>
    <message id="kvt-709">
        <source>Standards</source>
        <translation>Standards</translation>
    </message>
    <message id="kvt-710">
        <source>Section references</source>
        <translation>Section references</translation>
    </message>
    <message id="kvt-711">
        <source>&amp;Contents of the master:</source>
        <translation>&amp;Contents of the master:</translation>
    </message>
    <message id="kvt-720">
        <source>Convert to the Editor's Format</source>
        <translation>Convert to the Editor's Format</translation>
    </message>
    <message id="kvt-721">
        <source>KVT format: titles beside their text, header kept as it is</source>
        <translation>KVT format: titles beside their text, header kept as it is</translation>
    </message>
    <message id="kvt-722">
        <source>ZIR format: titles above their text, header kept as it is</source>
        <translation>ZIR format: titles above their text, header kept as it is</translation>
    </message>
    <message id="kvt-723">
        <source>KVT format, header laid out again with the project's header layout</source>
        <translation>KVT format, header laid out again with the project's header layout</translation>
    </message>
    <message id="kvt-724">
        <source>Section %1 could not be stored in the editor's format (error=%2). The section is unchanged.</source>
        <translation>Section %1 could not be stored in the editor's format (error=%2). The section is unchanged.</translation>
    </message>
    <message id="kvt-32859">
        <source>Con&amp;vert to Editor Format...</source>
        <translation>Con&amp;vert to Editor Format...</translation>
    </message>
    <message id="kvt-500">
        <source>The file is empty, or larger than %1 MB, the most a file added to a project may be.</source>
        <translation>The file is empty, or larger than %1 MB, the most a file added to a project may be.</translation>
    </message>
    <message id="kvt-501">
        <source>The project holds 1024 entries, the most a project can hold. Save it under a new name (Save As) to compact it, or start another project.</source>
        <translation>The project holds 1024 entries, the most a project can hold. Save it under a new name (Save As) to compact it, or start another project.</translation>
    </message>
    <message id="kvt-502">
        <source>These files were not added: no section header could be read from them, so they are neither master nor section files:%1</source>
        <translation>These files were not added: no section header could be read from them, so they are neither master nor section files:%1</translation>
    </message>
    <message id="kvt-503">
        <source>%1 is a master document, but no section could be read from it (%2). Nothing was added.</source>
        <translation>%1 is a master document, but no section could be read from it (%2). Nothing was added.</translation>
    </message>
    <message id="kvt-504">
        <source>Sections of %1 to add</source>
        <translation>Sections of %1 to add</translation>
    </message>
    <message id="kvt-505">
        <source>Word-Processor Documents (*.rtf, *.doc, *.docx, *.odt)|*.rtf;*.doc;*.docx;*.odt|RTF Files (*.rtf)|*.rtf|MS-Word Documents (*.doc, *.docx)|*.doc;*.docx|OpenDocument Text (*.odt)|*.odt|All Files (*.*)|*.*||</source>
        <translation>Word-Processor Documents (*.rtf, *.doc, *.docx, *.odt)|*.rtf;*.doc;*.docx;*.odt|RTF Files (*.rtf)|*.rtf|MS-Word Documents (*.doc, *.docx)|*.doc;*.docx|OpenDocument Text (*.odt)|*.odt|All Files (*.*)|*.*||</translation>
    </message>
    <message id="kvt-506">
        <source>Adding Word-Processor Documents</source>
        <translation>Adding Word-Processor Documents</translation>
    </message>
    <message id="kvt-507">
        <source>The file is larger than %1 KB, far more than a list of section numbers and titles. Nothing was added.</source>
        <translation>The file is larger than %1 KB, far more than a list of section numbers and titles. Nothing was added.</translation>
    </message>
    <message id="kvt-1125">
        <source>0 files were exported: no folder was chosen.</source>
        <translation>0 files were exported: no folder was chosen.</translation>
    </message>
    <message id="kvt-1124">
        <source>The document '%1' holds no text: it is empty, or holds nothing but a page header. Nothing was added.</source>
        <translation>The document '%1' holds no text: it is empty, or holds nothing but a page header. Nothing was added.</translation>
    </message>
    <message id="kvt-510">
        <source>Add External Entry</source>
        <translation>Add External Entry</translation>
    </message>
    <message id="kvt-511">
        <source>Edit External Entry</source>
        <translation>Edit External Entry</translation>
    </message>
    <message id="kvt-512">
        <source>Kind of entry</source>
        <translation>Kind of entry</translation>
    </message>
    <message id="kvt-513">
        <source>Section &amp;information only</source>
        <translation>Section &amp;information only</translation>
    </message>
    <message id="kvt-514">
        <source>Section information and a lin&amp;ked file</source>
        <translation>Section information and a lin&amp;ked file</translation>
    </message>
    <message id="kvt-515">
        <source>&amp;Read the entries from a list file</source>
        <translation>&amp;Read the entries from a list file</translation>
    </message>
    <message id="kvt-516">
        <source>Section &amp;number:</source>
        <translation>Section &amp;number:</translation>
    </message>
    <message id="kvt-517">
        <source>&amp;Title:</source>
        <translation>&amp;Title:</translation>
    </message>
    <message id="kvt-518">
        <source>&amp;Date:</source>
        <translation>&amp;Date:</translation>
    </message>
    <message id="kvt-519">
        <source>&amp;Pages:</source>
        <translation>&amp;Pages:</translation>
    </message>
    <message id="kvt-520">
        <source>&amp;Language:</source>
        <translation>&amp;Language:</translation>
    </message>
    <message id="kvt-521">
        <source>None</source>
        <translation>None</translation>
    </message>
    <message id="kvt-522">
        <source>English</source>
        <translation>English</translation>
    </message>
    <message id="kvt-523">
        <source>French</source>
        <translation>French</translation>
    </message>
    <message id="kvt-524">
        <source>Listed in the List of &amp;Contents</source>
        <translation>Listed in the List of &amp;Contents</translation>
    </message>
    <message id="kvt-525">
        <source>Linked &amp;file:</source>
        <translation>Linked &amp;file:</translation>
    </message>
    <message id="kvt-526">
        <source>Use of the linked file</source>
        <translation>Use of the linked file</translation>
    </message>
    <message id="kvt-527">
        <source>&amp;Export with the project</source>
        <translation>&amp;Export with the project</translation>
    </message>
    <message id="kvt-528">
        <source>Export &amp;and print with the project</source>
        <translation>Export &amp;and print with the project</translation>
    </message>
    <message id="kvt-529">
        <source>Print &amp;with the project</source>
        <translation>Print &amp;with the project</translation>
    </message>
    <message id="kvt-530">
        <source>Li&amp;st file:</source>
        <translation>Li&amp;st file:</translation>
    </message>
    <message id="kvt-531">
        <source>&amp;Browse...</source>
        <translation>&amp;Browse...</translation>
    </message>
    <message id="kvt-532">
        <source>Choose the Linked Document</source>
        <translation>Choose the Linked Document</translation>
    </message>
    <message id="kvt-533">
        <source>Choose the List of Section Numbers and Titles</source>
        <translation>Choose the List of Section Numbers and Titles</translation>
    </message>
    <message id="kvt-534">
        <source>Text Files (*.txt)|*.txt|All Files (*.*)|*.*||</source>
        <translation>Text Files (*.txt)|*.txt|All Files (*.*)|*.*||</translation>
    </message>
    <message id="kvt-535">
        <source>All Files (*.*)|*.*||</source>
        <translation>All Files (*.*)|*.*||</translation>
    </message>
    <message id="kvt-536">
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message id="kvt-537">
        <source>Select &amp;All</source>
        <translation>Select &amp;All</translation>
    </message>
    <message id="kvt-538">
        <source>Select N&amp;one</source>
        <translation>Select N&amp;one</translation>
    </message>
    <message id="kvt-540">
        <source>At most 5 characters, starting with a number from 1 to 17999, such as 01355</source>
        <translation>At most 5 characters, starting with a number from 1 to 17999, such as 01355</translation>
    </message>
    <message id="kvt-541">
        <source>Each line of the list file gives a section number, a title and a page count, separated by tabs, commas or blanks</source>
        <translation>Each line of the list file gives a section number, a title and a page count, separated by tabs, commas or blanks</translation>
    </message>
    <message id="kvt-542">
        <source>The document kept outside the project that this entry stands for</source>
        <translation>The document kept outside the project that this entry stands for</translation>
    </message>
    <message id="kvt-543">
        <source>A text file with one entry a line: number, title and page count</source>
        <translation>A text file with one entry a line: number, title and page count</translation>
    </message>
    <message id="kvt-544">
        <source>The entry is listed when the List of Contents is built</source>
        <translation>The entry is listed when the List of Contents is built</translation>
    </message>
    <message id="kvt-545">
        <source>The document's number of pages, 0 to 255</source>
        <translation>The document's number of pages, 0 to 255</translation>
    </message>
    <message id="kvt-32780">
        <source>List of &amp;Contents</source>
        <translation>List of &amp;Contents</translation>
    </message>
    <message id="kvt-32870">
        <source>Chec&amp;k List of Contents</source>
        <translation>Chec&amp;k List of Contents</translation>
    </message>
    <message id="kvt-257">
        <source>1 section</source>
        <translation>1 section</translation>
    </message>
    <message id="kvt-160">
        <source>The project store could not complete its work (%1).
%2</source>
        <translation>The project store could not complete its work (%1).
%2</translation>
    </message>
    <message id="kvt-161">
        <source>The header layout does not fit: every box must lie within the header width and at most 10 lines. Make a box narrower or shorter, or choose Cancel.</source>
        <translation>The header layout does not fit: every box must lie within the header width and at most 10 lines. Make a box narrower or shorter, or choose Cancel.</translation>
    </message>
    <message id="kvt-168">
        <source>The header window shows the selected section's own layout (the setting ViewHeaderSectionLayout is on). Turn the setting off in the preferences to change the project's header.</source>
        <translation>The header window shows the selected section's own layout (the setting ViewHeaderSectionLayout is on). Turn the setting off in the preferences to change the project's header.</translation>
    </message>
    <message id="kvt-900">
        <source>Section Header of project %1</source>
        <translation>Section Header of project %1</translation>
    </message>
    <message id="kvt-901">
        <source>&amp;Change</source>
        <translation>&amp;Change</translation>
    </message>
    <message id="kvt-902">
        <source>&amp;Resize</source>
        <translation>&amp;Resize</translation>
    </message>
    <message id="kvt-903">
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message id="kvt-904">
        <source>Ca&amp;ncel</source>
        <translation>Ca&amp;ncel</translation>
    </message>
    <message id="kvt-905">
        <source>&amp;Undo Last Header Change</source>
        <translation>&amp;Undo Last Header Change</translation>
    </message>
    <message id="kvt-906">
        <source>Changing the header of the project's sections</source>
        <translation>Changing the header of the project's sections</translation>
    </message>
    <message id="kvt-907">
        <source>Changing the header layout of the project's sections</source>
        <translation>Changing the header layout of the project's sections</translation>
    </message>
    <message id="kvt-908">
        <source>Header Change</source>
        <translation>Header Change</translation>
    </message>
    <message id="kvt-909">
        <source>These %1 sections will get a new version with the new header:</source>
        <translation>These %1 sections will get a new version with the new header:</translation>
    </message>
    <message id="kvt-910">
        <source>Header of section %1 now:</source>
        <translation>Header of section %1 now:</translation>
    </message>
    <message id="kvt-911">
        <source>Header of section %1 after the change:</source>
        <translation>Header of section %1 after the change:</translation>
    </message>
    <message id="kvt-912">
        <source>&amp;Apply</source>
        <translation>&amp;Apply</translation>
    </message>
    <message id="kvt-913">
        <source>No section of the project has ordinary section text (structured masters and external entries keep their headers): no section was changed.</source>
        <translation>No section of the project has ordinary section text (structured masters and external entries keep their headers): no section was changed.</translation>
    </message>
    <message id="kvt-914">
        <source>The last header change was undone: %1 sections have their previous versions again.</source>
        <translation>The last header change was undone: %1 sections have their previous versions again.</translation>
    </message>
    <message id="kvt-915">
        <source>%1 sections were edited or removed after the header change: they keep their versions.</source>
        <translation>%1 sections were edited or removed after the header change: they keep their versions.</translation>
    </message>
    <message id="kvt-916">
        <source>Do you wish to save your header changes?</source>
        <translation>Do you wish to save your header changes?</translation>
    </message>
    <message id="kvt-917">
        <source>Unable to create printer font!</source>
        <translation>Unable to create printer font!</translation>
    </message>
    <message id="kvt-918">
        <source>Whole header</source>
        <translation>Whole header</translation>
    </message>
    <message id="kvt-919">
        <source>Resize: drag the pane borders, or with a pane focused use Ctrl+Left/Right for its width and Ctrl+Up/Down for its lines.</source>
        <translation>Resize: drag the pane borders, or with a pane focused use Ctrl+Left/Right for its width and Ctrl+Up/Down for its lines.</translation>
    </message>
    <message id="kvt-920">
        <source>Header width: %1 columns (%2)</source>
        <translation>Header width: %1 columns (%2)</translation>
    </message>
    <message id="kvt-921">
        <source>printer %1</source>
        <translation>printer %1</translation>
    </message>
    <message id="kvt-922">
        <source>page width of the project; no printer</source>
        <translation>page width of the project; no printer</translation>
    </message>
    <message id="kvt-32777">
        <source>Change Header Te&amp;xts</source>
        <translation>Change Header Te&amp;xts</translation>
    </message>
    <message id="kvt-32832">
        <source>Show &amp;Header Window</source>
        <translation>Show &amp;Header Window</translation>
    </message>
    <message id="kvt-32833">
        <source>Hide &amp;Header Window</source>
        <translation>Hide &amp;Header Window</translation>
    </message>
    <message id="kvt-32842">
        <source>&amp;Resize Header</source>
        <translation>&amp;Resize Header</translation>
    </message>
    <message id="kvt-32850">
        <source>&amp;Header Window</source>
        <translation>&amp;Header Window</translation>
    </message>
</context>
</TS>

# Where the build writes the generated drawing description (embedded by ui/foundation) and the
# translation overlay (installed beside the shared files); tools/drawing makes them, target
# zeb_drawing.
set(ZEB_DRAWING_DIR "${CMAKE_BINARY_DIR}/resources/drawing")
set(ZEB_DRAWING_GZ "${ZEB_DRAWING_DIR}/ZevDrawing.json.gz")
set(ZEB_I18N_GZ "${ZEB_DRAWING_DIR}/0001_i18n.gz")
# The overlay's folder below a data folder, where the plug-in looks for the maker's shared files
# (product/SharedFiles.h).
set(ZEB_I18N_INSTALL_FOLDER "Kernwald/v${PROJECT_VERSION}")

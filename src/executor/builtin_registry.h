// Every library file that provides built-in handlers names its registration function here;
// builtin_register_all calls them in this order. A later registration of a code replaces an
// earlier one.
#pragma once

#define VN_BUILTIN_REGISTRARS(X) \
    X(console_builtins_register) \
    X(exec_builtins_register) \
    X(string_functions_register) \
    X(string_cut_functions_register) \
    X(string_query_functions_register) \
    X(string_console_functions_register) \
    X(array_functions_register) \
    X(array_statements_register) \
    X(string_statements_register) \
    X(numeric_builtins_register) \
    X(sound_statements_register) \
    X(numeric_system_register) \
    X(numeric_aggregates_register) \
    X(numeric_shapes_register) \
    X(matrix_builtins_register) \
    X(date_builtins_register) \
    X(format_builtins_register) \
    X(like_register) \
    X(files_register) \
    X(file_channels_register) \
    X(geometry_statements_register) \
    X(graph_curves_register) \
    X(graph_fills_register) \
    X(graph_turtle_register) \
    X(graph_chart_register) \
    X(ui_form_register) \
    X(graph_statements_register)

#define VN_DECLARE_REGISTRAR(name) void name();
VN_BUILTIN_REGISTRARS(VN_DECLARE_REGISTRAR)
#undef VN_DECLARE_REGISTRAR

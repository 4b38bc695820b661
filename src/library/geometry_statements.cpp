// The plane geometry statements: M3IDENT, M3ROTATE, M3SCALE, M3TRANS, M3APPLY, INTERSECT,
// POLYEXT.
#include <algorithm>

#include "compiler/keywords.h"
#include "executor/args.h"
#include "executor/builtin.h"
#include "executor/builtin_registry.h"
#include "executor/exec_state.h"
#include "library/geo_transform.h"
#include "runtime/errors.h"
#include "runtime/memmgr.h"

namespace {

constexpr int POLYLINE_NOT_ARRAY = 10;  // info of the polyline message: an element is no array
constexpr int POLYLINE_ODD = 11;        // info: an element holds an odd number of coordinates

// A matrix variable of exactly 9 elements; null after "Type mismatch".
Variant* matrix_var() {
    Variant* m = arg_array_var();
    if (run_state) return nullptr;
    if (!m || m->size != 9) {
        err_type_mismatch();
        return nullptr;
    }
    return m;
}

Mat3 matrix_read(const Variant* v) {
    Mat3 m;
    for (int i = 0; i < 9; ++i) m.m[i] = value_as_real(&v->a[i]);
    return m;
}

void matrix_write(Variant* v, const Mat3& m) {
    for (int i = 0; i < 9; ++i) value_put_real(&v->a[i], m.m[i]);
}

// n reals, each after a comma; false after an error.
bool read_reals(double* out, int n) {
    for (int i = 0; i < n; ++i) {
        arg_comma();
        if (run_state) return false;
        out[i] = arg_real();
        if (run_state) return false;
    }
    return true;
}

// A comma, then a variable; null after an error.
Variant* next_var() {
    arg_comma();
    return run_state ? nullptr : arg_var();
}

// The new transform t applies before the one the matrix holds.
void matrix_prepend(Variant* m, const Mat3& t) { matrix_write(m, m3_multiply(t, matrix_read(m))); }

// M3IDENT matrix
void proc_m3ident(int32_t) {
    if (Variant* m = matrix_var()) matrix_write(m, m3_identity());
}

// M3ROTATE matrix, angle [, x, y]
void proc_m3rotate(int32_t) {
    Variant* m = matrix_var();
    double a[3] = {0, 0, 0};
    if (!m || !read_reals(a, 1)) return;
    if (peek_byte() == BC_SEP && !read_reals(a + 1, 2)) return;
    matrix_prepend(m, m3_rotation(a[0], a[1], a[2]));
}

// M3SCALE matrix, x, y, fx, fy
void proc_m3scale(int32_t) {
    Variant* m = matrix_var();
    double a[4];
    if (!m || !read_reals(a, 4)) return;
    matrix_prepend(m, m3_scaling(a[0], a[1], a[2], a[3]));
}

// M3TRANS matrix, tx, ty
void proc_m3trans(int32_t) {
    Variant* m = matrix_var();
    double a[2];
    if (!m || !read_reals(a, 2)) return;
    matrix_prepend(m, m3_translation(a[0], a[1]));
}

// Transforms the coordinate pairs of a flat list of n elements in place.
void apply_pairs(const Mat3& m, Variant* e, int32_t n) {
    for (int32_t i = 0; i + 1 < n; i += 2) {
        const GeoPoint p = m3_apply(m, {value_as_real(&e[i]), value_as_real(&e[i + 1])});
        value_put_real(&e[i], p.x);
        value_put_real(&e[i + 1], p.y);
    }
}

// M3APPLY matrix, polyline
void proc_m3apply(int32_t) {
    Variant* mv = matrix_var();
    if (!mv) return;
    arg_comma();
    if (run_state) return;
    Variant* poly = arg_array_var();
    if (run_state || !poly || poly->size == 0) return;
    const Mat3 m = matrix_read(mv);
    Variant* e = poly->a;
    if (e[0].type != VT_ARRAY) {
        if (poly->size % 2) {
            err_polyline(-1, 2);
            return;
        }
        apply_pairs(m, e, poly->size);
        return;
    }
    for (int32_t i = 0; i < poly->size; ++i) {
        const int info = e[i].type != VT_ARRAY ? POLYLINE_NOT_ARRAY : e[i].size % 2 ? POLYLINE_ODD : 0;
        if (info) {
            err_polyline(i, info);
            return;
        }
        apply_pairs(m, e[i].a, e[i].size);
    }
}

GeoPoint read_point() {
    const ArgPoint p = arg_point();
    return {p.x, p.y};
}

// INTERSECT A, B, C, D, type, R [, Ry]
void proc_intersect(int32_t) {
    GeoPoint p[4];
    for (int i = 0; i < 4; ++i) {
        if (i > 0) arg_comma();
        if (run_state) return;
        p[i] = read_point();
        if (run_state) return;
    }
    Variant* type = next_var();
    Variant* rx = type ? next_var() : nullptr;
    if (!rx) return;
    Variant* ry = nullptr;
    if (peek_byte() == BC_SEP && !(ry = next_var())) return;
    const GeoCrossing c = geo_intersect(p[0], p[1], p[2], p[3]);
    value_put_int(type, c.type);
    if (ry) {
        value_put_real(rx, c.at.x);
        value_put_real(ry, c.at.y);
    } else {
        const double xy[2] = {c.at.x, c.at.y};
        value_from_reals(rx, xy, 2);
    }
}

// POLYEXT polyline, xmin, ymin, xmax, ymax
void proc_polyext(int32_t) {
    ArgPoint* points = nullptr;
    const int32_t n = arg_polyline(&points);
    Variant* out[4] = {};
    for (int i = 0; i < 4 && run_state == 0; ++i) out[i] = next_var();
    if (run_state == 0) {
        double box[4] = {0, 0, 0, 0};
        if (n > 0) box[0] = box[2] = points[0].x, box[1] = box[3] = points[0].y;
        for (int32_t i = 1; i < n; ++i) {
            box[0] = std::min(box[0], points[i].x);
            box[1] = std::min(box[1], points[i].y);
            box[2] = std::max(box[2], points[i].x);
            box[3] = std::max(box[3], points[i].y);
        }
        for (int i = 0; i < 4; ++i) value_put_real(out[i], box[i]);
    }
    if (points) TMP_FREE(points);
}

}  // namespace

void geometry_statements_register() {
    builtin_add_procedure(BC_P_M3IDENT, proc_m3ident);
    builtin_add_procedure(BC_P_M3ROTATE, proc_m3rotate);
    builtin_add_procedure(BC_P_M3SCALE, proc_m3scale);
    builtin_add_procedure(BC_P_M3TRANS, proc_m3trans);
    builtin_add_procedure(BC_P_M3APPLY, proc_m3apply);
    builtin_add_procedure(BC_P_INTERSECT, proc_intersect);
    builtin_add_procedure(BC_P_POLYEXT, proc_polyext);
}

/*
 * Reads the point arguments of the plane-geometry functions from the call's argument list, hands
 * them to the geo_ routines and puts the answer in result. A handler that serves several functions
 * picks the routine by the function code it is called with. When reading the arguments fails, the
 * handler returns with result unwritten.
 */
#include "compiler/keywords.h"
#include "executor/args.h"
#include "executor/builtin.h"
#include "executor/builtin_registry.h"
#include "library/numeric_handlers.h"
#include "library/numeric_math.h"
#include "runtime/errors.h"
#include "runtime/memmgr.h"

namespace {

// Reads n points separated by ','; false after an error.
bool read_points(GeoPoint* p, int n) {
    for (int k = 0; k < n; k++) {
        // The comma is read before each point but the first, so four points take three commas.
        if (k > 0) {
            arg_comma();
            if (run_state) return false;
        }
        ArgPoint a = arg_point();
        if (run_state) return false;
        p[k] = {a.x, a.y};
    }
    return numlib_list_end();
}

// SEGCOS(A, B, C, D), SEGSIN(A, B, C, D)
void fn_segment_angle(int32_t code, Variant*, Variant* result) {
    GeoPoint p[4];
    if (!read_points(p, 4)) return;
    value_put_real(result, code == BC_F_SEGCOS ? geo_seg_cos(p[0], p[1], p[2], p[3])
                                               : geo_seg_sin(p[0], p[1], p[2], p[3]));
}

// SEGLEN(A, B)
void fn_seglen(int32_t, Variant*, Variant* result) {
    GeoPoint p[2];
    if (!read_points(p, 2)) return;
    value_put_real(result, geo_seg_len(p[0], p[1]));
}

// PTDISTSEG(B, C, A), PTDISTLN(B, C, A), PTSIGN(A, B, Q)
void fn_point_line(int32_t code, Variant*, Variant* result) {
    GeoPoint p[3];
    if (!read_points(p, 3)) return;
    // The line distance is the fallback, so another code registered for this handler needs its own
    // branch.
    if (code == BC_F_PTSIGN)
        value_put_int(result, geo_side(p[0], p[1], p[2]));
    else if (code == BC_F_PTDISTSEG)
        value_put_real(result, geo_dist_segment(p[0], p[1], p[2]));
    else
        value_put_real(result, geo_dist_line(p[0], p[1], p[2]));
}

// POLYAREA(polyline)
void fn_polyarea(int32_t, Variant*, Variant* result) {
    ArgPoint* points = nullptr;
    int32_t n = arg_polyline(&points);
    // run_state is tested first, so the end of the list is not looked for after a failed read.
    if (run_state == 0 && numlib_list_end()) {
        // An empty polyline allocates nothing and passes null with its n to geo_poly_area.
        GeoPoint* p = n > 0 ? static_cast<GeoPoint*>(TMP_ALLOC(sizeof(GeoPoint) * n)) : nullptr;
        for (int32_t i = 0; i < n; i++) p[i] = {points[i].x, points[i].y};
        value_put_real(result, geo_poly_area(p, n));
        if (p) TMP_FREE(p);
    }
    // Outside the if, so the array from arg_polyline is freed after an error too.
    if (points) TMP_FREE(points);
}

}  // namespace

void numeric_shapes_register() {
    builtin_add_function(BC_F_SEGCOS, fn_segment_angle);
    builtin_add_function(BC_F_SEGSIN, fn_segment_angle);
    builtin_add_function(BC_F_SEGLEN, fn_seglen);
    builtin_add_function(BC_F_POLYAREA, fn_polyarea);
    builtin_add_function(BC_F_PTDISTSEG, fn_point_line);
    builtin_add_function(BC_F_PTSIGN, fn_point_line);
    builtin_add_function(BC_F_PTDISTLN, fn_point_line);
}

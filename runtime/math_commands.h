// The dialect's numeric commands beyond the operators: trigonometry in
// degrees, power, remainder, a rectangle overlap test and random integers.
#pragma once

double SINDEG(double x);
double COSDEG(double x);
double TANDEG(double x);
double ATANDEG(double y, double x);
double ASINDEG(double x);
double ACOSDEG(double x);
double POWER(double a, double b);
double SQROOT(double x);
double MODINT(double a, double b);
double ABSVALUE(double x);
double BOXOVERLAP(double x1, double y1, double w1, double h1, double x2, double y2, double w2, double h2);
// A random integer from 0 to trunc(n) inclusive; 0 when n <= 0.
double RANDOMINT(double n);

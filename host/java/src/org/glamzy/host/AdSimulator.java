package org.glamzy.host;

import java.util.PriorityQueue;

/**
 * Runs the delayed answers of the simulated networks on a thread of its own, as a real SDK answers
 * from its own threads. An answer is due once the game clock (Trace.gameSeconds) passes its target.
 */
final class AdSimulator {
    private static final long POLL_MILLIS = 2;

    private static final class Pending implements Comparable<Pending> {
        final double due;
        final long order;
        final Runnable action;

        Pending(double due, long order, Runnable action) {
            this.due = due;
            this.order = order;
            this.action = action;
        }

        @Override
        public int compareTo(Pending other) {
            int byTime = Double.compare(due, other.due);
            return byTime != 0 ? byTime : Long.compare(order, other.order);
        }
    }

    private final PriorityQueue<Pending> queue = new PriorityQueue<>();
    private final Thread thread;
    private long nextOrder;
    private boolean running = true;

    AdSimulator() {
        thread = new Thread(this::run, "glamzy-ad-simulator");
        thread.setDaemon(true); // never keeps the VM alive on its own
        thread.start();
    }

    /** Runs action on the simulator thread once the game clock is delaySeconds past now. */
    synchronized void after(double delaySeconds, Runnable action) {
        if (!running) return;
        queue.add(new Pending(Trace.gameSeconds + delaySeconds, nextOrder++, action));
        notifyAll();
    }

    /** Drops what is still pending and ends the thread. */
    void stop() {
        synchronized (this) {
            running = false;
            queue.clear();
            notifyAll();
        }
        if (Thread.currentThread() == thread) return;
        try {
            thread.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    private void run() {
        while (true) {
            Runnable action = nextDue();
            if (action == null) return;
            try {
                action.run();
            } catch (RuntimeException e) {
                System.err.println("[host] simulated answer failed: " + e);
            }
        }
    }

    /** Waits for the next due action; null once stopped. */
    private synchronized Runnable nextDue() {
        while (running) {
            Pending head = queue.peek();
            if (head != null && Trace.gameSeconds >= head.due) return queue.poll().action;
            try {
                // The game clock is set by another thread without notifying: poll it.
                wait(head == null ? 0 : POLL_MILLIS);
            } catch (InterruptedException e) {
                return null;
            }
        }
        return null;
    }
}
